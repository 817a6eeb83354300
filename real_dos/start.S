// Start-up of a small-model DOS executable: sets the data, extra and stack segments to the near
// data segment (which follows the code in the image), clears the uninitialised data, copies the
// command tail out of the program segment prefix and runs the program's C++ entry.
  .code16
  .section .text.start, "ax"
  .globl _start
_start:
  cli
  movw %ds, %bx                       // DOS hands over with DS = ES = the program segment prefix
  movw %cs, %ax
  addw $__code_paragraphs, %ax
  movw %ax, %ds
  movw %ax, %es
  movw %ax, %ss
  movl $__stack_top, %esp
  xorl %ebp, %ebp
  sti
  cld
  movw %bx, dos_psp_segment
  // Clear .bss (DOS gives the memory beyond the file's image as it finds it).
  movl $__bss_start, %edi
  movl $__bss_end, %ecx
  subl %edi, %ecx
  xorb %al, %al
  rep stosb
  // The command tail: its length at PSP:80h, the characters after it, ended by CR.
  movw %bx, %fs
  xorl %ecx, %ecx
  movb %fs:0x80, %cl
  cmpb $127, %cl
  jbe 1f
  movb $127, %cl
1:
  movl $dos_command_tail, %edi
  movl $0x81, %esi
2:
  jecxz 3f
  movb %fs:(%si), %al
  cmpb $13, %al
  je 3f
  stosb
  incw %si
  decl %ecx
  jmp 2b
3:
  movb $0, (%edi)
  calll dos_start
  // dos_start does not return; should it, end with its code.
  movb $0x4C, %ah
  int $0x21

  .section .note.GNU-stack, "", @progbits
