/* Linker script of a small-model DOS executable (MZ EXE without relocations): a 32-byte header,
   the code in one segment from offset 0, then the near data in a segment of its own, also from
   offset 0: initialised data in the file, then .bss and the stack, which the header asks DOS for. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)

__stack_bytes = 0x4000;

SECTIONS
{
  .header 0 : AT(0)
  {
    SHORT(0x5A4D)                              /* "MZ" */
    SHORT(__file_bytes % 512)                  /* bytes in the last page */
    SHORT((__file_bytes + 511) / 512)          /* pages of 512 bytes */
    SHORT(0)                                   /* relocations */
    SHORT(2)                                   /* header paragraphs */
    SHORT(__extra_paragraphs)                  /* least memory beyond the image */
    SHORT(__extra_paragraphs)                  /* most: the same, so the rest stays free for DOS */
    SHORT(__code_paragraphs)                   /* SS, relative to the load segment */
    SHORT(__stack_top)                         /* SP */
    SHORT(0)                                   /* checksum */
    SHORT(_start)                              /* IP */
    SHORT(0)                                   /* CS, relative */
    SHORT(0x1C)                                /* relocation table offset */
    SHORT(0)                                   /* overlay */
    LONG(0)
  }
  .text 0 : AT(32)
  {
    *(.text.start)
    *(.text .text.*)
    . = ALIGN(16);
  }
  __code_bytes = SIZEOF(.text);
  __code_paragraphs = __code_bytes / 16;
  .data 0 : AT(32 + __code_bytes)
  {
    *(.rodata .rodata.*)
    *(.data .data.*)
    *(.data.rel.ro*)
    . = ALIGN(16);
  }
  __data_file_bytes = SIZEOF(.data);
  .bss (NOLOAD) : ALIGN(16)
  {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    . = ALIGN(16);
    __bss_end = .;
  }
  __stack_top = ALIGN(__bss_end + __stack_bytes, 16);
  __file_bytes = 32 + __code_bytes + __data_file_bytes;
  __extra_paragraphs = (__stack_top - __data_file_bytes) / 16;
  ASSERT(__code_bytes <= 0x10000, "the code is larger than one 64 KiB segment")
  ASSERT(__stack_top <= 0xFFF0, "the near data and the stack are larger than one 64 KiB segment")
  .init_array (NOLOAD) : { *(.init_array*) *(.ctors*) }
  ASSERT(SIZEOF(.init_array) == 0, "static constructors would not run: the programs have none")
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.fini_array*) *(.dtors*) }
}
