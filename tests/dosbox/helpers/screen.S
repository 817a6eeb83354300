// SCREEN.COM: writes the characters of the 80 x 25 colour text screen to SCREEN.TXT in the
// current directory, one line a row ended by CR LF, so that a test can read what a program left
// on the screen when it ended.
  .code16
  .section .text.entry, "ax"
  .globl _start
_start:
  movw $0x3C00, %ax
  xorw %cx, %cx
  movw $file_name, %dx
  int $0x21
  jc 3f
  movw %ax, %bx
  pushw %ds
  popw %es
  pushw $0xB800
  popw %fs
  xorw %si, %si
  movw $25, %bp
1:
  movw $line, %di
  movw $80, %cx
2:
  movb %fs:(%si), %al
  stosb
  addw $2, %si
  loop 2b
  movw $0x4000, %ax
  movw $82, %cx
  movw $line, %dx
  int $0x21
  decw %bp
  jnz 1b
  movb $0x3E, %ah
  int $0x21
3:
  movw $0x4C00, %ax
  int $0x21

file_name: .asciz "SCREEN.TXT"
line:      .fill 80, 1, 0x20
           .byte 13, 10

  .section .note.GNU-stack, "", @progbits
