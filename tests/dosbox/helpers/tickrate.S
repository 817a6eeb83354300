// TICKRATE.COM: sounds the speaker (1000 Hz from timer 2) from one tick of the BIOS clock (the
// word at 0040:006C) to 91 ticks later, so that a test that hears the PC can tell the clock's
// pace from the tone's length: 5.0 seconds at the clock's own 18.2 ticks a second.
  .code16
  .section .text.entry, "ax"
  .globl _start
  .set ticks, 91
  .set divisor, 1193                  // 1193182 / 1193 = 1000 Hz
_start:
  sti
  pushw $0x0040
  popw %fs
  movw %fs:0x6C, %si
1:
  cmpw %fs:0x6C, %si                  // start on a tick
  je 1b
  movw %fs:0x6C, %si
  movb $0xB6, %al                     // timer 2: square wave, low byte then high byte
  outb %al, $0x43
  movw $divisor, %ax
  outb %al, $0x42
  movb %ah, %al
  outb %al, $0x42
  inb $0x61, %al
  orb $0x03, %al                      // gate and speaker on
  outb %al, $0x61
2:
  movw %fs:0x6C, %ax
  subw %si, %ax
  cmpw $ticks, %ax
  jb 2b
  inb $0x61, %al
  andb $0xFC, %al
  outb %al, $0x61
  movw $0x4C00, %ax
  int $0x21

  .section .note.GNU-stack, "", @progbits
