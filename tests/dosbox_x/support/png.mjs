// PNG files for the engine test: reads the headless host's snapshots (palette of 1, 2, 4 or 8
// bits a pixel, or 8-bit RGB, not interlaced) into RGB and writes the engine's frames as RGB,
// with node's own zlib.
import fs from "node:fs";
import zlib from "node:zlib";

const signature = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
const colourTypeRgb = 2;
const colourTypePalette = 3;

// { width, height, rgb } or null when the file is not such a PNG.
export function readPng(file) {
  const bytes = fs.readFileSync(file);
  if (bytes.length < 8 || !bytes.subarray(0, 8).equals(signature)) return null;
  let width = 0, height = 0, depth = 0, colourType = 0, interlace = 0;
  let palette = null;
  const data = [];
  for (let at = 8; at + 8 <= bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      [depth, colourType, interlace] = [body[8], body[9], body[12]];
    } else if (type === "PLTE") {
      palette = body;
    } else if (type === "IDAT") {
      data.push(body);
    } else if (type === "IEND") {
      break;
    }
    at += 12 + length;
  }
  const rgbImage = colourType === colourTypeRgb && depth === 8;
  const paletteImage = colourType === colourTypePalette && [1, 2, 4, 8].includes(depth) && palette;
  if ((!rgbImage && !paletteImage) || interlace !== 0) return null;
  const channels = rgbImage ? 3 : 1;  // bytes a pixel for the filters: a palette row counts as bytes
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = rgbImage ? width * 3 : Math.ceil((width * depth) / 8);
  if (raw.length < (stride + 1) * height) return null;
  const lines = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const line = lines.subarray(y * stride, (y + 1) * stride);
    const above = y > 0 ? lines.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = above[i];
      const c = i >= channels ? above[i - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = a;
      else if (filter === 2) predicted = b;
      else if (filter === 3) predicted = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (src[i] + predicted) & 0xff;
    }
  }
  if (rgbImage) return { width, height, rgb: new Uint8Array(lines) };
  const rgb = new Uint8Array(width * height * 3);
  const perByte = 8 / depth, mask = (1 << depth) - 1;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const byte = lines[y * stride + Math.floor(x / perByte)];
      const index = (byte >> ((perByte - 1 - (x % perByte)) * depth)) & mask;
      if (index * 3 + 3 > palette.length) return null;
      rgb.set(palette.subarray(index * 3, index * 3 + 3), (y * width + x) * 3);
    }
  }
  return { width, height, rgb };
}

function crc32(bytes) {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type, body) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), body])));
  return Buffer.concat([head, body, crc]);
}

// Writes { width, height, rgb } whole: beside the file first, then renamed over it.
export function writePng(file, picture) {
  const { width, height, rgb } = picture;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) raw.set(rgb.subarray(y * width * 3, (y + 1) * width * 3), y * (width * 3 + 1) + 1);
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = colourTypeRgb;
  const png = Buffer.concat([signature, chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
  const beside = `${file}.part`;
  fs.writeFileSync(beside, png);
  fs.renameSync(beside, file);
}

// How a frame of the engine (each pixel possibly repeated across and down) differs from a
// snapshot: { comparable, differing, first }.
export function compareFrame(frame, snapshot) {
  const result = { comparable: false, differing: 0, first: "" };
  if (!frame || frame.width % snapshot.width !== 0 || frame.height % snapshot.height !== 0) return result;
  result.comparable = true;
  const sx = frame.width / snapshot.width, sy = frame.height / snapshot.height;
  const hex = (p, i) => ((p[i] << 16) | (p[i + 1] << 8) | p[i + 2]).toString(16).padStart(6, "0");
  for (let y = 0; y < snapshot.height; ++y) {
    for (let x = 0; x < snapshot.width; ++x) {
      const f = ((y * sy) * frame.width + x * sx) * 3, s = (y * snapshot.width + x) * 3;
      if (frame.rgb[f] === snapshot.rgb[s] && frame.rgb[f + 1] === snapshot.rgb[s + 1] && frame.rgb[f + 2] === snapshot.rgb[s + 2]) continue;
      if (result.differing++ === 0) result.first = `(${x},${y}) frame ${hex(frame.rgb, f)}, snapshot ${hex(snapshot.rgb, s)}`;
    }
  }
  return result;
}
