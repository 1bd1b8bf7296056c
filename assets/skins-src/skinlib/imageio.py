"""Small image file readers and writers (standard library only).

The renderer produces 8-bit RGBA PNG files; the program also wants 24-bit BMP files for its menus and a
multi-size ICO for its icon, and the checker needs image sizes. All of that lives here.
"""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(path):
    """Width and height from the IHDR chunk of a PNG file (also works for .skn masks)."""
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        raise ValueError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


def bmp_size(path):
    """Width and height of a Windows BMP file (bottom-up or top-down)."""
    with open(path, "rb") as f:
        head = f.read(26)
    if len(head) < 26 or head[:2] != b"BM":
        raise ValueError(f"{path}: not a BMP file")
    width, height = struct.unpack("<ii", head[18:26])
    return width, abs(height)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png_rgba(path, max_rows=None):
    """Decodes a non-interlaced 8-bit RGBA or RGB PNG into (width, height, bytearray of RGBA rows).
    With max_rows only the first rows are decoded (the rest of the buffer stays zero)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != PNG_SIGNATURE:
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA non-interlaced PNG is supported")
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    out = bytearray(width * height * 4)
    prev = bytearray(stride)
    for y in range(height if max_rows is None else min(height, max_rows)):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                upleft = prev[i - channels] if i >= channels else 0
                line[i] = (line[i] + _paeth(left, up, upleft)) & 255
        prev = line
        row = y * width * 4
        if channels == 4:
            out[row:row + width * 4] = line
        else:
            for x in range(width):
                out[row + 4 * x:row + 4 * x + 3] = line[3 * x:3 * x + 3]
                out[row + 4 * x + 3] = 255
    return width, height, out


def write_png_rgba(path, width, height, rgba):
    """Writes RGBA rows as a PNG file (filter 0 on every row, fixed compression: deterministic)."""
    rows = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE)
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))


def _bgr_rows_bottom_up(width, height, rgba, matte):
    """24-bit bottom-up DIB rows (padded to 4 bytes), alpha blended over the matte colour."""
    pad = (4 - (width * 3) % 4) % 4
    out = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            i = (y * width + x) * 4
            a = rgba[i + 3]
            for channel in (2, 1, 0):
                out.append((rgba[i + channel] * a + matte[channel] * (255 - a) + 127) // 255)
        out.extend(b"\x00" * pad)
    return bytes(out)


def write_bmp24(path, width, height, rgba, matte=(0, 0, 0)):
    """Writes a 24-bit Windows BMP; transparent parts become the matte colour."""
    pixels = _bgr_rows_bottom_up(width, height, rgba, matte)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def _icon_dib(width, height, rgba):
    """An ICO image entry in DIB form: 32-bit BGRA bottom-up rows plus the 1-bit AND mask."""
    xor = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            i = (y * width + x) * 4
            xor += bytes((rgba[i + 2], rgba[i + 1], rgba[i], rgba[i + 3]))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(width):
            if rgba[(y * width + x) * 4 + 3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + bytes(mask)


def write_ico(path, images):
    """Writes a multi-size icon. images: list of (size, png_path). Sizes up to 64 are stored as DIBs,
    which every icon loader reads; larger ones keep their PNG data as Windows allows since Vista."""
    entries = []
    for size, png_path in images:
        if size <= 64:
            w, h, rgba = read_png_rgba(png_path)
            entries.append((w, h, _icon_dib(w, h, rgba)))
        else:
            with open(png_path, "rb") as f:
                entries.append((size, size, f.read()))
    offset = 6 + 16 * len(entries)
    directory, blobs = b"", b""
    for w, h, blob in entries:
        directory += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
        blobs += blob
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(entries)) + directory + blobs)


def ico_sizes(path):
    """The (width, height) of every image of an ICO file."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1:
        raise ValueError(f"{path}: not an icon file")
    sizes = []
    for n in range(count):
        w, h = data[6 + 16 * n], data[7 + 16 * n]
        sizes.append((w or 256, h or 256))
    return sizes
