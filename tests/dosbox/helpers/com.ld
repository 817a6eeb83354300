/* Linker script of the test helpers, .COM programs: one segment from offset 100h, the
   resident part (handlers and font) first, the installation last, left behind when it stays. */
OUTPUT_FORMAT(elf32-i386)
ENTRY(_start)
SECTIONS
{
  .com 0x100 : AT(0)
  {
    *(.text.entry)
    *(.text.resident)
    *(.rodata .rodata.*)
    __resident_end = .;
    *(.text.install)
  }
  __resident_paragraphs = (__resident_end + 15) / 16;
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.text) *(.data) *(.bss) }
}
