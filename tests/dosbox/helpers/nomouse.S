// NOMOUSE.COM: a resident stub on interrupt 33h with no mouse driver behind it, as some PCs have
// one: the vector is neither 0:0 nor a bare IRET, yet every call, the reset included, comes back
// with AX = 0, which no driver answers.
  .code16
  .section .text.entry, "ax"
  .globl _start
_start:
  jmp install

  .section .text.resident, "ax"
stub:
  xorw %ax, %ax
  iret

  .section .text.install, "ax"
install:
  movw $0x2533, %ax
  movw $stub, %dx
  int $0x21
  movw $__resident_paragraphs, %dx
  movw $0x3100, %ax                   // stay resident, exit code 0
  int $0x21

  .section .note.GNU-stack, "", @progbits
