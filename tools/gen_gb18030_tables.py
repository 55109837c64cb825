#!/usr/bin/env python3
"""Prints the GB18030 tables of lots/gb18030_tables.cpp, read from glibc's iconv.

Two-byte codes map one by one; the four-byte codes of the BMP (81 30 81 30 to
84 31 A4 39) map in runs of consecutive code points; those from 90 30 81 30 on
map to U+10000 and up in one run, which this script checks end to end. iconv
writes each code point of a two-byte code or of a run with that code; a few
two-byte codes stand for code points above U+FFFF, which iconv also writes
with them rather than with their four-byte codes.
"""
import ctypes

libc = ctypes.CDLL("libc.so.6", use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_char_p),
                                           ctypes.POINTER(ctypes.c_size_t)] * 2
FAILED = ctypes.c_size_t(-1).value


def converter(to, source):
    handle = libc.iconv_open(to, source)
    assert handle != ctypes.c_void_p(-1).value, "iconv cannot convert"

    def convert(data):
        libc.iconv(handle, None, None, None, None)
        source_pointer, source_left = ctypes.c_char_p(data), ctypes.c_size_t(len(data))
        out = ctypes.create_string_buffer(16)
        out_pointer, out_left = ctypes.c_char_p(ctypes.addressof(out)), ctypes.c_size_t(16)
        result = libc.iconv(handle, ctypes.byref(source_pointer), ctypes.byref(source_left),
                            ctypes.byref(out_pointer), ctypes.byref(out_left))
        if result == FAILED or source_left.value:
            return None
        return out.raw[:16 - out_left.value]
    return convert


decode_bytes = converter(b"UTF-32LE", b"GB18030")
encode_bytes = converter(b"GB18030", b"UTF-32LE")


def decode(code):
    out = decode_bytes(code)
    if out is None:
        return None
    assert len(out) == 4, code.hex()
    return int.from_bytes(out, "little")


def encode(code_point):
    return encode_bytes(code_point.to_bytes(4, "little"))


TRAILS = list(range(0x40, 0x7F)) + list(range(0x80, 0xFF))
FOUR_BYTE_BMP = 39420  # the codes 81 30 81 30 .. 84 31 A4 39
SUPPLEMENTARY = 189000  # the index of 90 30 81 30


def four_byte(index):
    b4, index = index % 10, index // 10
    b3, index = index % 126, index // 126
    b2, b1 = index % 10, index // 10
    return bytes([0x81 + b1, 0x30 + b2, 0x81 + b3, 0x30 + b4])


def main():
    for byte in range(0x80, 0x100):
        assert decode(bytes([byte])) is None, "a single byte above 0x7F is a character"
    two_byte = [decode(bytes([lead, trail])) or 0 for lead in range(0x81, 0xFF) for trail in TRAILS]
    runs = []
    for index in range(FOUR_BYTE_BMP):
        code_point = decode(four_byte(index))
        if code_point is None:
            continue
        if runs and runs[-1][0] + runs[-1][2] == index and runs[-1][1] + runs[-1][2] == code_point:
            runs[-1][2] += 1
        else:
            runs.append([index, code_point, 1])
    for index in (SUPPLEMENTARY, SUPPLEMENTARY + 0x10FFFF - 0x10000):
        assert decode(four_byte(index)) == index - SUPPLEMENTARY + 0x10000
    assert decode(four_byte(SUPPLEMENTARY + 0x10FFFF - 0x10000 + 1)) is None

    for i, code_point in enumerate(two_byte):
        assert encode(code_point) == bytes([0x81 + i // 190, TRAILS[i % 190]]), hex(code_point)
    for start, code_point, length in runs:
        for k in range(length):
            assert encode(code_point + k) == four_byte(start + k), hex(code_point + k)

    assert len(two_byte) == 23940 and len(runs) == 210, "the counts of lots/gb18030_tables.h"
    print("const char32_t kGb18030TwoByte[kGb18030TwoByteCount] = {")
    for i in range(0, len(two_byte), 10):
        print("    " + " ".join("0x%04X," % c for c in two_byte[i:i + 10]))
    print("};")
    print("const Gb18030Run kGb18030FourByteRuns[kGb18030FourByteRunCount] = {")
    for start, code_point, length in runs:
        print("    {%d, 0x%04X, %d}," % (start, code_point, length))
    print("};")


if __name__ == "__main__":
    main()
