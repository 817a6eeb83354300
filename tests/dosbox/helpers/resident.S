// TESTAID.COM, a resident helper for comparing the DOS executables in DOSBox with the headless
// host: after every video mode set it points the graphics font vectors (43h for all 256
// characters, 1Fh for 128-255 in the four-colour modes) at the machine's own 8 x 8 font (and
// draws the characters below 128 of the CGA modes through 1Fh as well), and it
// answers the DOS date and time calls with a fixed moment, so that letters picked at random
// are the same in both.
  .code16
  .section .text.entry, "ax"
  .globl _start
_start:
  jmp install

  .section .text.resident, "ax"
old_video:  .long 0
old_dos:    .long 0

  .set fixed_year, 2026
  .set fixed_month_day, 0x0C19        // 25 December
  .set fixed_weekday, 5               // a Friday
  .set fixed_hour_minute, 0x0A00      // 10:00
  .set fixed_second_hundredths, 0

video_handler:
  testb %ah, %ah
  jz 1f
  cmpb $0x09, %ah
  je 3f
2:
  ljmp *%cs:old_video
  // A character below 128 written in a four- or two-colour CGA mode: some BIOSes draw it from
  // their ROM font, not through vector 43h, so it is written as the character 128 higher, which
  // every BIOS draws through vector 1Fh, pointed for this one call at the font's first half.
3:
  testb %al, %al
  js 2b
  pushw %ds
  pushw %ax
  xorw %ax, %ax
  movw %ax, %ds
  movb 0x449, %al
  cmpb $0x04, %al
  jb 4f
  cmpb $0x06, %al
  ja 4f
  popw %ax
  orb $0x80, %al
  movw $test_font, 0x1F * 4
  pushfw
  lcall *%cs:old_video
  movw $test_font + 128 * 8, 0x1F * 4
  andb $0x7F, %al
  popw %ds
  iret
4:
  popw %ax
  popw %ds
  jmp 2b
1:
  pushfw
  lcall *%cs:old_video
  pushw %ds
  pushw %ax
  xorw %ax, %ax
  movw %ax, %ds
  movw $test_font, 0x43 * 4
  movw %cs, 0x43 * 4 + 2
  movw $test_font + 128 * 8, 0x1F * 4
  movw %cs, 0x1F * 4 + 2
  popw %ax
  popw %ds
  iret

dos_handler:
  cmpb $0x2A, %ah
  jne 1f
  movw $fixed_year, %cx
  movw $fixed_month_day, %dx
  movb $fixed_weekday, %al
  iret
1:
  cmpb $0x2C, %ah
  jne 2f
  movw $fixed_hour_minute, %cx
  movw $fixed_second_hundredths, %dx
  iret
2:
  ljmp *%cs:old_dos

  .section .text.install, "ax"
install:
  movw $0x3510, %ax
  int $0x21
  movw %bx, old_video
  movw %es, old_video + 2
  movw $0x3521, %ax
  int $0x21
  movw %bx, old_dos
  movw %es, old_dos + 2
  movw $0x2510, %ax
  movw $video_handler, %dx
  int $0x21
  movw $0x2521, %ax
  movw $dos_handler, %dx
  int $0x21
  movw $__resident_paragraphs, %dx
  movw $0x3100, %ax                   // stay resident, exit code 0
  int $0x21

  .section .note.GNU-stack, "", @progbits
