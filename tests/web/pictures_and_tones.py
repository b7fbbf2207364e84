"""What the browser tests compare: PNG pictures as rows of RGB pixels, and the speaker's
sound as tones (a frequency from a moment on), from runs of equal 16-bit samples."""

import base64
import struct
import zlib


def png_pixels(data):
    """(width, height, rows of (r, g, b) tuples) of a non-interlaced PNG of 8-bit RGB or
    RGBA pixels or of palette indices of 1 to 8 bits."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, chunks, palette = 8, b"", []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if interlace != 0 or (color, depth) not in (
                    (2, 8), (6, 8), (3, 1), (3, 2), (3, 4), (3, 8)):
                raise ValueError("a PNG of a form these tests do not read")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            chunks += body
        at += 12 + length
    channels = {2: 3, 3: 1, 6: 4}[color]
    raw = zlib.decompress(chunks)
    stride = (width * channels * depth + 7) // 8
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc
                                      else corner)) & 255
        previous = line
        if color == 3:
            per_byte = 8 // depth
            rows.append([palette[(line[x // per_byte] >> (8 - depth * (x % per_byte + 1)))
                                 & ((1 << depth) - 1)] for x in range(width)])
        else:
            rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
    return width, height, rows


def data_url_pixels(url):
    return png_pixels(base64.b64decode(url.split(",", 1)[1]))


def differing_pixels(a, b):
    """The pixels in which two pictures of the same size differ, as (x, y) places."""
    return [(x, y) for y, (ra, rb) in enumerate(zip(a[2], b[2]))
            for x, (pa, pb) in enumerate(zip(ra, rb)) if pa != pb]


def runs_of_samples(samples):
    """[value, count] for each run of equal samples."""
    runs = []
    for s in samples:
        if runs and runs[-1][0] == s:
            runs[-1][1] += 1
        else:
            runs.append([s, 1])
    return runs


def wav_runs(path):
    with open(path, "rb") as f:
        data = f.read()
    at = data.index(b"data") + 8
    count = (len(data) - at) // 2
    return runs_of_samples(struct.unpack("<%dh" % count, data[at:at + 2 * count]))


def tones(runs, rate, shortest_seconds=0.02):
    """The tones of a square wave given as runs of samples: (start seconds, hz) of each
    stretch of half-periods of one length (each within a sample of the one before), from
    the first sample; a run of silence ends a tone. Stretches shorter than shortest_seconds
    are left out: they are the part-periods at a change of tone."""
    found, position, current = [], 0, None  # current: [start, half-periods, samples, last]
    for value, count in runs:
        if value != 0 and current and abs(count - current[3]) <= 1:
            current[1] += 1
            current[2] += count
            current[3] = count
        else:
            if current:
                found.append(current)
            current = [position, 1, count, count] if value != 0 else None
        position += count
    if current:
        found.append(current)
    return [(start / rate, rate * halves / (2.0 * samples))
            for start, halves, samples, _ in found if samples >= shortest_seconds * rate]
