// SCREEN.COM: writes the characters of the text screen (25 rows of as many columns as the BIOS
// says, 40 or 80; at B800h, or B000h in the monochrome mode 7) to SCREEN.TXT in the current
// directory, one line a row ended by CR LF, so that a test can read what a program left on the
// screen when it ended.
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
  pushw $0x0040
  popw %fs
  movw %fs:0x4A, %dx                  // the columns of a row
  cmpw $80, %dx
  jbe 4f
  movw $80, %dx
4:
  movw $0xB800, %ax
  cmpb $0x07, %fs:0x49                // the monochrome text mode
  jne 5f
  movw $0xB000, %ax
5:
  movw %ax, %fs
  xorw %si, %si
  movw $25, %bp
1:
  movw $line, %di
  movw %dx, %cx
2:
  movb %fs:(%si), %al
  stosb
  addw $2, %si
  loop 2b
  movw $0x0A0D, %ax
  stosw
  pushw %dx
  movw %dx, %cx
  addw $2, %cx
  movw $0x4000, %ax
  movw $line, %dx
  int $0x21
  popw %dx
  decw %bp
  jnz 1b
  movb $0x3E, %ah
  int $0x21
3:
  movw $0x4C00, %ax
  int $0x21

file_name: .asciz "SCREEN.TXT"
line:      .fill 82, 1, 0x20

  .section .note.GNU-stack, "", @progbits
