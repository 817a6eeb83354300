// Far memory and the I/O ports of the DOS build: far pointers are reached through the FS and GS
// segment registers (DS, ES and SS stay on the near data, as the compiled code expects), ports
// with IN and OUT.
#include "services/far.h"
#include "services/ports.h"

namespace pc {

namespace {

inline void load_fs(uint16_t segment) { asm volatile("movw %0, %%fs" : : "r"(segment)); }
inline void load_gs(uint16_t segment) { asm volatile("movw %0, %%gs" : : "r"(segment)); }

inline uint8_t fs_read8(uint16_t offset) {
  uint8_t value;
  asm volatile("movb %%fs:(%1), %0" : "=q"(value) : "r"(static_cast<uint32_t>(offset)) : "memory");
  return value;
}

inline void fs_write8(uint16_t offset, uint8_t value) {
  asm volatile("movb %0, %%fs:(%1)" : : "q"(value), "r"(static_cast<uint32_t>(offset)) : "memory");
}

inline uint8_t gs_read8(uint16_t offset) {
  uint8_t value;
  asm volatile("movb %%gs:(%1), %0" : "=q"(value) : "r"(static_cast<uint32_t>(offset)) : "memory");
  return value;
}

}  // namespace

uint8_t peekb(FarPtr p) {
  load_fs(p.seg);
  return fs_read8(p.off);
}

void pokeb(FarPtr p, uint8_t value) {
  load_fs(p.seg);
  fs_write8(p.off, value);
}

void far_read(FarPtr src, void* dst, uint16_t count) {
  auto* out = static_cast<uint8_t*>(dst);
  load_fs(src.seg);
  for (uint16_t i = 0; i < count; ++i) out[i] = fs_read8(static_cast<uint16_t>(src.off + i));
}

void far_write(FarPtr dst, const void* src, uint16_t count) {
  const auto* in = static_cast<const uint8_t*>(src);
  load_fs(dst.seg);
  for (uint16_t i = 0; i < count; ++i) fs_write8(static_cast<uint16_t>(dst.off + i), in[i]);
}

void far_copy(FarPtr dst, FarPtr src, uint16_t count) {
  load_fs(dst.seg);
  load_gs(src.seg);
  for (uint16_t i = 0; i < count; ++i) {
    fs_write8(static_cast<uint16_t>(dst.off + i), gs_read8(static_cast<uint16_t>(src.off + i)));
  }
}

void far_fill(FarPtr dst, uint8_t value, uint16_t count) {
  load_fs(dst.seg);
  for (uint16_t i = 0; i < count; ++i) fs_write8(static_cast<uint16_t>(dst.off + i), value);
}

uint8_t inp(uint16_t port) {
  uint8_t value;
  asm volatile("inb %1, %0" : "=a"(value) : "Nd"(port));
  return value;
}

void outp(uint16_t port, uint8_t value) { asm volatile("outb %0, %1" : : "a"(value), "Nd"(port)); }

void outpw(uint16_t port, uint16_t value) { asm volatile("outw %0, %1" : : "a"(value), "Nd"(port)); }

}  // namespace pc
