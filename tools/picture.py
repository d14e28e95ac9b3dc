"""Pictures as the art generator draws them: a grid of RGB pixels with a few
drawing helpers, and the BMP, ICO and PNG bytes the game and the desktop
read. Standard library only."""

import struct
import zlib

KEY = (255, 0, 255)  # see-through in sprites and glyphs
BLACK = (0, 0, 0)

class Picture:
    def __init__(self, width, height, fill=BLACK):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]

    def get(self, x, y):
        return self.px[y][x]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills columns x0..x1 and rows y0..y1, both ends included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def grid(self, x0, y0, rows, palette):
        """Paints a character grid; characters missing from the palette stay."""
        for dy, row in enumerate(rows):
            for dx, ch in enumerate(row):
                if ch in palette:
                    self.put(x0 + dx, y0 + dy, palette[ch])

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x, y, x + thick - 1, y, colour)

    def crop(self, x0, y0, width, height):
        piece = Picture(width, height)
        for y in range(height):
            piece.px[y] = self.px[y0 + y][x0:x0 + width]
        return piece

    def outline(self, x0, y0, width, height, colour, inside=None):
        """Rings the figure in a region: background pixels beside a figure pixel
        (4-neighbours) take the outline colour. `inside` limits which figure
        pixels count; by default every non-key pixel does."""
        inside = inside or (lambda c: c != KEY)
        ring = []
        for y in range(y0, y0 + height):
            for x in range(x0, x0 + width):
                if self.get(x, y) != KEY:
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if x0 <= nx < x0 + width and y0 <= ny < y0 + height and inside(self.get(nx, ny)):
                        ring.append((x, y))
                        break
        for x, y in ring:
            self.put(x, y, colour)


def bmp_bytes(pic):
    """24-bit uncompressed BMP, bottom-up, rows padded to 4 bytes."""
    stride = (pic.width * 3 + 3) & ~3
    body = bytearray()
    for y in range(pic.height - 1, -1, -1):
        row = bytearray()
        for r, g, b in pic.px[y]:
            row += bytes((b, g, r))
        body += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, pic.width, pic.height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + bytes(body)


def ico_bytes(pic):
    """One 8-bit, 256-colour image with its AND mask; key-colour pixels are transparent."""
    palette = [BLACK]
    for row in pic.px:
        for c in row:
            if c != KEY and c not in palette:
                palette.append(c)
    assert len(palette) <= 256, "icon has too many colours"
    index = {c: i for i, c in enumerate(palette)}
    palette += [BLACK] * (256 - len(palette))
    size = pic.width
    xor, mask = bytearray(), bytearray()
    for y in range(size - 1, -1, -1):
        bits = 0
        for x, c in enumerate(pic.px[y]):
            xor.append(0 if c == KEY else index[c])
            bits = (bits << 1) | (1 if c == KEY else 0)
        mask += bits.to_bytes(size // 8, "big") + bytes((4 - size // 8 % 4) % 4)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
    image = info + colours + bytes(xor) + bytes(mask)
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), 6 + 16)
    return head + entry + image


def png_bytes(pic):
    """8-bit RGBA PNG, unfiltered rows; key-colour pixels are fully transparent."""
    rows = bytearray()
    for row in pic.px:
        rows.append(0)                           # filter type: none
        for c in row:
            rows += bytes(c) + bytes((0 if c == KEY else 255,))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", pic.width, pic.height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def enlarged(pic, factor):
    """Each pixel becomes a factor x factor square: pixel art stays sharp."""
    big = Picture(pic.width * factor, pic.height * factor)
    big.px = [[c for c in row for _ in range(factor)] for row in pic.px for _ in range(factor)]
    return big
