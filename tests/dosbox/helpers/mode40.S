// MODE40.COM: sets the 40-column colour text mode (mode 1), for a program to start from.
  .code16
  .section .text.entry, "ax"
  .globl _start
_start:
  movw $0x0001, %ax
  int $0x10
  movw $0x4C00, %ax
  int $0x21

  .section .note.GNU-stack, "", @progbits
