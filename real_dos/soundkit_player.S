// The sound kit's player: while it plays, timer channel 0 runs at 1193182 / 72 Hz and each of its
// interrupts sends the next sample bit to the speaker (port 61h bit 1, the timer-2 gate off). The
// old timer handler is still called each time 65536 / 72 interrupts' worth of time has passed, so
// the tick count and the keyboard stay as they would be; afterwards the timer and the vector are
// put back.
  .code16
  .section .text.soundkit_player, "ax"

  .set timer_vector, 0x08 * 4
  .set pit_channel0, 0x40
  .set pit_command, 0x43
  .set system_control, 0x61
  .set pic_command, 0x20
  .set end_of_interrupt, 0x20
  .set sample_divisor, 72

// The player's state lives in the code segment, where the interrupt handler finds it through CS.
old_handler:      .long 0
samples_segment:  .word 0
samples_length:   .word 0
sample_index:     .word 0
sample_mask:      .byte 0
playing:          .byte 0
tick_share:       .word 0

timer_handler:
  pushw %ax
  pushw %bx
  pushw %ds
  cmpb $0, %cs:playing
  je 2f
  movw %cs:samples_segment, %ds
  movw %cs:sample_index, %bx
  movb (%bx), %bl
  inb $system_control, %al
  andb $0xFC, %al
  testb %cs:sample_mask, %bl
  jz 1f
  orb $0x02, %al
1:
  outb %al, $system_control
  shrb $1, %cs:sample_mask
  jnz 2f
  movb $0x80, %cs:sample_mask
  incw %cs:sample_index
  movw %cs:sample_index, %ax
  cmpw %cs:samples_length, %ax
  jb 2f
  movb $0, %cs:playing
2:
  addw $sample_divisor, %cs:tick_share
  jnc 3f
  popw %ds
  popw %bx
  popw %ax
  ljmp *%cs:old_handler              // its IRET returns to the interrupted code; it sends the EOI
3:
  movb $end_of_interrupt, %al
  outb %al, $pic_command
  popw %ds
  popw %bx
  popw %ax
  iret

  .globl soundkit_play
soundkit_play:                        // void soundkit_play(uint32_t segment, uint32_t length)
  pushl %ebx
  movw 8(%esp), %ax
  movw %ax, %cs:samples_segment
  movw 12(%esp), %ax
  movw %ax, %cs:samples_length
  movw $0, %cs:sample_index
  movb $0x80, %cs:sample_mask
  movw $0, %cs:tick_share
  movb $1, %cs:playing
  pushw %es
  xorw %ax, %ax
  movw %ax, %es
  cli
  movl %es:timer_vector, %eax
  movl %eax, %cs:old_handler
  movw $timer_handler, %es:timer_vector
  movw %cs, %es:timer_vector + 2
  movb $0x36, %al                      // channel 0, low then high byte, mode 3
  outb %al, $pit_command
  movb $sample_divisor, %al
  outb %al, $pit_channel0
  xorb %al, %al
  outb %al, $pit_channel0
  sti
4:
  hlt
  cmpb $0, %cs:playing
  jne 4b
  cli
  movb $0x36, %al
  outb %al, $pit_command
  xorb %al, %al                        // divisor 0: 65536, the BIOS's rate
  outb %al, $pit_channel0
  outb %al, $pit_channel0
  movl %cs:old_handler, %eax
  movl %eax, %es:timer_vector
  inb $system_control, %al
  andb $0xFC, %al
  outb %al, $system_control
  sti
  popw %es
  popl %ebx
  retl

  .section .note.GNU-stack, "", @progbits
