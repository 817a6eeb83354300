// call_interrupt: raises a software interrupt with the registers of a dos::Registers record and
// stores the registers and flags it returns. The 32-bit calling convention of the -m16 code:
// arguments on the stack in 4-byte slots, EBX, ESI, EDI, EBP and the segments kept.
  .code16
  .section .text.call_interrupt, "ax"
  .globl call_interrupt
call_interrupt:                       // void call_interrupt(uint32_t number, Registers* r)
  pushl %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  pushw %ds
  pushw %es
  // 0 es, 2 ds, 4 edi, 8 esi, 12 ebx, 16 ebp, 20 return address, 24 number, 28 r
  movzbw 24(%esp), %bx
  movw %bx, %ax
  shlw $1, %bx
  addw %ax, %bx
  addw $interrupt_stubs, %bx
  pushw $1f                           // where the stub returns to
  pushw %bx                           // the stub, entered by the retw below
  movl 32(%esp), %esi
  movl 0(%esi), %eax
  movl 4(%esi), %ebx
  movl 8(%esi), %ecx
  movl 12(%esi), %edx
  movl 20(%esi), %edi
  movl 24(%esi), %ebp
  movw 30(%esi), %es
  pushw 28(%esi)
  movl 16(%esi), %esi
  popw %ds
  retw
1:
  pushfw
  pushw %ds
  pushl %esi
  // 0 esi, 4 ds, 6 flags, 8 es, 10 ds, 12 edi, ... 36 r
  movw 10(%esp), %ds
  movl 36(%esp), %esi
  movl %eax, 0(%esi)
  movl %ebx, 4(%esi)
  movl %ecx, 8(%esi)
  movl %edx, 12(%esi)
  movl %edi, 20(%esi)
  movl %ebp, 24(%esi)
  movw %es, 30(%esi)
  popl %eax
  movl %eax, 16(%esi)
  popw %ax
  movw %ax, 28(%esi)
  popw %ax
  movw %ax, 32(%esi)
  popw %es
  popw %ds
  popl %edi
  popl %esi
  popl %ebx
  popl %ebp
  retl

// One stub a number: INT n, then back to call_interrupt.
interrupt_stubs:
  .set number, 0
  .rept 256
  .byte 0xCD, number
  retw
  .set number, number + 1
  .endr

  .section .note.GNU-stack, "", @progbits
