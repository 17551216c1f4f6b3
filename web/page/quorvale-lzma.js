// An LZMA decoder for the page's fonts. The browser unpacks only gzip
// natively, and gzip's 32 kB window sees little of what repeats across a
// Japanese font's thousands of glyphs (their hinting programs above all);
// LZMA's window is the whole font, which makes the player a fifth smaller.
// The fonts are packed at build time by web/cut_fonts.py (Python's lzma,
// the ".lzma" format: a 13-byte header, then the range-coded stream, ended by
// its end marker or by the size the header gives).
// Runs in the page, in the worker and under node (the tests).
"use strict";

const QuorvaleLzma = (() => {
  const kProbInit = 1024;

  function decode(input, expectedSize) {
    if (input.length < 13) throw new Error("the packed data is too short");
    let d = input[0];
    if (d >= 9 * 5 * 5) throw new Error("the packed data's header is wrong");
    const lc = d % 9;
    d = Math.floor(d / 9);
    const lp = d % 5;
    const pb = Math.floor(d / 5);
    let size = 0;
    let sizeKnown = false;
    for (let i = 0; i < 8; i++) {
      if (input[5 + i] !== 0xff) sizeKnown = true;
    }
    if (sizeKnown) {
      for (let i = 7; i >= 0; i--) size = size * 256 + input[5 + i];
      if (size > 0x7fffffff) throw new Error("the packed data's size is too large");
    }
    let out = new Uint8Array(sizeKnown ? size : expectedSize || input.length * 4);
    let pos = 0;

    // The range decoder.
    let at = 13;
    const next = () => (at < input.length ? input[at++] : -1);
    if (next() !== 0) throw new Error("the packed data's stream is wrong");
    let code = 0;
    for (let i = 0; i < 4; i++) code = ((code << 8) | next()) >>> 0;
    let range = 0xffffffff;
    let overrun = false;
    const normalize = () => {
      if (range < 0x1000000) {
        range = (range << 8) >>> 0;
        const b = next();
        if (b < 0) overrun = true;
        code = ((code << 8) | (b & 0xff)) >>> 0;
      }
    };
    const bit = (probs, i) => {
      const p = probs[i];
      const bound = (range >>> 11) * p;
      let b;
      if (code < bound) {
        probs[i] = p + ((2048 - p) >>> 5);
        range = bound;
        b = 0;
      } else {
        probs[i] = p - (p >>> 5);
        code -= bound;
        range -= bound;
        b = 1;
      }
      normalize();
      return b;
    };
    const directBits = (n) => {
      let r = 0;
      for (; n > 0; n--) {
        range >>>= 1;
        let b = 0;
        if (code >= range) {
          code -= range;
          b = 1;
        }
        r = ((r << 1) | b) >>> 0;
        normalize();
      }
      return r;
    };
    const tree = (probs, offset, bits) => {
      let m = 1;
      for (let i = 0; i < bits; i++) m = (m << 1) + bit(probs, offset + m);
      return m - (1 << bits);
    };
    const reverseTree = (probs, offset, bits) => {
      let m = 1;
      let symbol = 0;
      for (let i = 0; i < bits; i++) {
        const b = bit(probs, offset + m);
        m = (m << 1) + b;
        symbol |= b << i;
      }
      return symbol;
    };
    const probs = (n) => new Uint16Array(n).fill(kProbInit);

    const literal = probs(0x300 << (lc + lp));
    const isMatch = probs(12 << 4);
    const isRep = probs(12);
    const isRepG0 = probs(12);
    const isRepG1 = probs(12);
    const isRepG2 = probs(12);
    const isRep0Long = probs(12 << 4);
    const posSlot = probs(4 << 6);
    const posSpecial = probs(1 + 114);
    const align = probs(16);
    const lengths = () => ({ choice: probs(2), low: probs(16 << 3), mid: probs(16 << 3), high: probs(256) });
    const lenCoder = lengths();
    const repLenCoder = lengths();
    const length = (c, posState) => {
      if (bit(c.choice, 0) === 0) return tree(c.low, posState << 3, 3);
      if (bit(c.choice, 1) === 0) return 8 + tree(c.mid, posState << 3, 3);
      return 16 + tree(c.high, 0, 8);
    };
    const distance = (len) => {
      const slot = tree(posSlot, Math.min(len, 3) << 6, 6);
      if (slot < 4) return slot;
      const direct = (slot >>> 1) - 1;
      let dist = ((2 | (slot & 1)) << direct) >>> 0;
      if (slot < 14) return dist + reverseTree(posSpecial, dist - slot, direct);
      dist += directBits(direct - 4) * 16;
      return dist + reverseTree(align, 0, 4);
    };
    const grow = (need) => {
      if (need <= out.length) return;
      if (sizeKnown) throw new Error("the packed data unpacks to more than its header says");
      const bigger = new Uint8Array(Math.max(need, out.length * 2));
      bigger.set(out);
      out = bigger;
    };

    let state = 0;
    let rep0 = 0;
    let rep1 = 0;
    let rep2 = 0;
    let rep3 = 0;
    const pbMask = (1 << pb) - 1;
    const lpMask = (1 << lp) - 1;
    for (;;) {
      if (sizeKnown && pos === size) break;
      if (overrun) throw new Error("the packed data is cut short");
      const posState = pos & pbMask;
      if (bit(isMatch, (state << 4) + posState) === 0) {
        const prev = pos > 0 ? out[pos - 1] : 0;
        const base = 0x300 * (((pos & lpMask) << lc) + (prev >>> (8 - lc)));
        let symbol = 1;
        if (state >= 7) {
          let matchByte = out[pos - rep0 - 1];
          do {
            const matchBit = (matchByte >>> 7) & 1;
            matchByte <<= 1;
            const b = bit(literal, base + ((1 + matchBit) << 8) + symbol);
            symbol = (symbol << 1) | b;
            if (matchBit !== b) break;
          } while (symbol < 0x100);
        }
        while (symbol < 0x100) symbol = (symbol << 1) | bit(literal, base + symbol);
        grow(pos + 1);
        out[pos++] = symbol & 0xff;
        state = state < 4 ? 0 : state < 10 ? state - 3 : state - 6;
        continue;
      }
      let len;
      if (bit(isRep, state) !== 0) {
        if (pos === 0) throw new Error("the packed data is damaged");
        if (bit(isRepG0, state) === 0) {
          if (bit(isRep0Long, (state << 4) + posState) === 0) {
            state = state < 7 ? 9 : 11;
            grow(pos + 1);
            out[pos] = out[pos - rep0 - 1];
            pos++;
            continue;
          }
        } else {
          let dist;
          if (bit(isRepG1, state) === 0) {
            dist = rep1;
          } else {
            if (bit(isRepG2, state) === 0) {
              dist = rep2;
            } else {
              dist = rep3;
              rep3 = rep2;
            }
            rep2 = rep1;
          }
          rep1 = rep0;
          rep0 = dist;
        }
        len = length(repLenCoder, posState);
        state = state < 7 ? 8 : 11;
      } else {
        rep3 = rep2;
        rep2 = rep1;
        rep1 = rep0;
        len = length(lenCoder, posState);
        state = state < 7 ? 7 : 10;
        rep0 = distance(len);
        if (rep0 === 0xffffffff) break; // the end marker
        if (rep0 >= pos) throw new Error("the packed data is damaged");
      }
      len += 2;
      if (sizeKnown && pos + len > size) throw new Error("the packed data unpacks to more than its header says");
      grow(pos + len);
      for (let from = pos - rep0 - 1, end = pos + len; pos < end;) out[pos++] = out[from++];
    }
    if (overrun) throw new Error("the packed data is cut short");
    return pos === out.length ? out : out.slice(0, pos);
  }

  // A font packed by web/cut_fonts.py: unpacked, and, when its glyphs were
  // split into streams ("QGF1"), put back together byte for byte.
  function unpackFont(packed) {
    const b = decode(packed);
    if (b.length < 40 || b[0] !== 0x51 || b[1] !== 0x47 || b[2] !== 0x46 || b[3] !== 0x31) return b;
    const v = new DataView(b.buffer, b.byteOffset, b.byteLength);
    const u32 = (at) => v.getUint32(at, true);
    const size = u32(4);
    const glyf = u32(8);
    const glyfLength = u32(12);
    const bad = () => {
      throw new Error("the packed font is damaged");
    };
    let at = 40;
    const rest = b.subarray(at, at + size - glyfLength);
    at += rest.length;
    const streams = [];
    for (let i = 0; i < 6; i++) {
      const n = u32(16 + 4 * i);
      streams.push({ bytes: b.subarray(at, at + n), at: 0 });
      at += n;
    }
    if (at !== b.length || glyf > rest.length) bad();
    const out = new Uint8Array(size);
    out.set(rest.subarray(0, glyf), 0);
    out.set(rest.subarray(glyf), glyf + glyfLength);
    const o = new DataView(out.buffer);
    const table = (tag) => {
      for (let i = 0, n = o.getUint16(4); i < n; i++) {
        const e = 12 + 16 * i;
        if (String.fromCharCode(out[e], out[e + 1], out[e + 2], out[e + 3]) === tag) return o.getUint32(e + 8);
      }
      return bad();
    };
    const head = table("head");
    const loca = table("loca");
    const longLoca = o.getInt16(head + 50) === 1;
    const offset = (i) => (longLoca ? o.getUint32(loca + 4 * i) : 2 * o.getUint16(loca + 2 * i));
    const [headers, programs, flags, xs, ys, composites] = streams;
    const take = (s, n, to) => {
      if (s.at + n > s.bytes.length) bad();
      out.set(s.bytes.subarray(s.at, s.at + n), to);
      s.at += n;
      return to + n;
    };
    const numGlyphs = o.getUint16(table("maxp") + 4);
    for (let i = 0; i < numGlyphs; i++) {
      const start = glyf + offset(i);
      const length = offset(i + 1) - offset(i);
      if (length === 0) continue;
      let to = take(headers, 2, start);
      const contours = o.getInt16(start);
      if (contours < 0) {
        if (composites.at + length > composites.bytes.length) bad();
        out.set(composites.bytes.subarray(composites.at, composites.at + length), start);
        composites.at += length;
        continue;
      }
      to = take(headers, 8 + 2 * contours + 2, to);
      const program = o.getUint16(to - 2);
      const points = contours > 0 ? o.getUint16(to - 4) + 1 : 0;
      to = take(programs, program, to);
      let xLength = 0;
      let yLength = 0;
      for (let n = 0; n < points;) {
        const f = flags.bytes[flags.at];
        let repeat = 1;
        if (f & 8) {
          repeat += flags.bytes[flags.at + 1];
          to = take(flags, 2, to);
        } else {
          to = take(flags, 1, to);
        }
        xLength += repeat * (f & 2 ? 1 : f & 16 ? 0 : 2);
        yLength += repeat * (f & 4 ? 1 : f & 32 ? 0 : 2);
        n += repeat;
      }
      to = take(xs, xLength, to);
      to = take(ys, yLength, to);
      if (to > start + length) bad();
    }
    return out;
  }

  return { decode, unpackFont };
})();

if (typeof module === "object" && module.exports) module.exports = QuorvaleLzma;
