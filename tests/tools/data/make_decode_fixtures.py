"""Makes the fixtures of the --decode tests in the folder given as the argument: one file per
format with an address inside, nested archives, encoded mail, UTF-16, a PDF, and the hostile
cases (decompression bombs, truncated, corrupt and encrypted archives)."""
import base64
import bz2
import gzip
import io
import lzma
import os
import random
import subprocess
import sys
import tarfile
import zipfile
import zlib

os.chdir(sys.argv[1])
WANTED = set(sys.argv[2:])  # only these files (all when none are named): each test makes its own
TEXT = b"Ann <ann@example.com>\r\nbob@x.org\n"


def wanted(name):
    return not WANTED or name in WANTED


def write(name, data):
    if callable(data):
        if not wanted(name):
            return
        data = data()
    if wanted(name):
        with open(name, "wb") as out:
            out.write(data)


def zip_bytes(members, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as archive:
        for member in members:
            name, data = member[0], member[1]
            archive.writestr(name, data, member[2] if len(member) > 2 else method)
    return buffer.getvalue()


def tar_bytes(members, mode="w"):
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode=mode) as archive:
        for name, data in members:
            info = tarfile.TarInfo(name)
            info.size = len(data)
            archive.addfile(info, io.BytesIO(data))
    return buffer.getvalue()


# Blank lines rather than zeros: a stream of zeros reads as an empty tar archive and stops at once.
def blanks_bz2(megabytes):
    compressor = bz2.BZ2Compressor(9)
    chunk = b"\n" * (1 << 20)
    return b"".join(compressor.compress(chunk) for _ in range(megabytes)) + compressor.flush()


# Every format, the same text inside.
write("plain.txt", b"raw@plain.org\n")
write("text.gz", gzip.compress(TEXT))
write("text.bz2", bz2.compress(TEXT))
write("text.xz", lzma.compress(TEXT))
if wanted("text.zst"):
    subprocess.run(["zstd", "-q", "-f", "-o", "text.zst"], input=TEXT, check=True)
if wanted("text.7z"):
    with open("text.txt", "wb") as out:
        out.write(TEXT)
    subprocess.run(["bsdtar", "--format", "7zip", "-cf", "text.7z", "text.txt"], check=True)
    os.remove("text.txt")
write("text.zip", zip_bytes([("text.txt", TEXT)]))
write("text.tar", tar_bytes([("text.txt", TEXT)]))
write("text.tgz", tar_bytes([("text.txt", TEXT)], "w:gz"))

# A minimal Word document: the address only in the compressed document part.
write("letter.docx", zip_bytes([
    ("[Content_Types].xml", b'<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/'
     b'package/2006/content-types"><Override PartName="/word/document.xml" ContentType="application/'
     b'vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>'),
    ("word/document.xml", b'<?xml version="1.0"?><w:document xmlns:w="http://schemas.openxmlformats'
     b'.org/wordprocessingml/2006/main"><w:body><w:p><w:r><w:t>Write to docx@office.org</w:t></w:r>'
     b'</w:p></w:body></w:document>'),
]))

# Members in archive order (not name order), and two members that must not run together.
write("order.zip", zip_bytes([("z.txt", b"first@order.org"), ("a.txt", b"second@order.org")]))
write("join.zip", zip_bytes([("1.txt", b"x end@one.org"), ("2.txt", b"uk start@two.org")]))

# Nested: four archives deep are opened, the fifth is not.
level4 = zip_bytes([("four.txt", b"four@deep.org"), ("five.zip", zip_bytes([("5.txt", b"five@deep.org")]))])
level3 = tar_bytes([("level4.zip", level4)], "w:gz")
level2 = zip_bytes([("level3.tgz", level3)])
write("nested.zip", zip_bytes([("level2.zip", level2)]))

# A zipped mailbox whose second message has a base64 HTML part, and a quoted-printable mail.
mbox = (b"From ann@example.com Sat Jan  1 10:00:00 2022\nFrom: ann@example.com\nSubject: a\n\nhello\n\n"
        b"From bob@x.org Sat Jan  1 11:00:00 2022\nFrom: bob@x.org\nMIME-Version: 1.0\n"
        b"Content-Type: multipart/alternative;\n boundary=\"=_b1\"\n\n--=_b1\n"
        b"Content-Type: text/html\nContent-Transfer-Encoding: base64\n\n"
        + base64.encodebytes(b"<p><a href=\"mailto:html@base64.org\">x</a></p>") + b"--=_b1--\n")
write("mailbox.zip", zip_bytes([("inbox.mbox", mbox)]))
write("split.eml", b"From: carl@z.net\r\nContent-Type: text/plain\r\n"
      b"Content-Transfer-Encoding: quoted-printable\r\n\r\nWrite to john.doe@exa=\r\nmple.com =\r\nsoon=2E\r\n")

# A mail with a zipped attachment, an attached image (whose bytes are no text), and a text part after.
attachment = base64.encodebytes(zip_bytes([("inside.txt", b"zipped@attachment.org")]))
image = base64.encodebytes(b"\x89PNG\r\n\x1a\n img@noise.org")
write("attached.eml", b"From: carl@z.net\nMIME-Version: 1.0\nContent-Type: multipart/mixed; boundary=XY\n\n"
      b"--XY\nContent-Type: application/zip; name=\"contacts.zip\"\nContent-Transfer-Encoding: base64\n\n"
      + attachment + b"--XY\nContent-Type: image/png\nContent-Transfer-Encoding: base64\n\n" + image
      + b"--XY\nContent-Type: text/plain\n\nafter@parts.org\n--XY--\n")

# UTF-16 both ways, with and without a byte-order mark, one of odd length.
wide = "Write to wide@utf16.org, d\u00e9j\u00e0 vu\r\n"
write("le-bom.txt", b"\xff\xfe" + wide.encode("utf-16-le"))
write("be-bom.txt", b"\xfe\xff" + wide.encode("utf-16-be"))
write("le.txt", wide.encode("utf-16-le"))
write("be.txt", wide.encode("utf-16-be"))
write("odd.txt", wide.encode("utf-16-le") + "odd@utf16.org".encode("utf-16-le") + b"!")

# A PDF whose page text is in a Flate stream.
stream = zlib.compress(b"BT (Contact: pdf@flate.org) Tj ET")
write("doc.pdf", b"%%PDF-1.4\n1 0 obj\n<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(stream)
      + stream + b"\nendstream\nendobj\n%%%%EOF\n")

# Hostile: bombs, a file past the limit, truncated, corrupt and encrypted archives.
write("bomb.bz2", lambda: blanks_bz2(100))
write("bomb.zip", lambda: zip_bytes([("before.txt", b"before@bomb.org"),
                             ("blank.txt", b"\n" * (100 << 20), zipfile.ZIP_BZIP2),
                             ("after.txt", b"after@bomb.org")]))
write("big.gz", gzip.compress(b"early@limit.org\n" + b"x" * 4000 + b"\nlate@limit.org\n"))
filler = random.Random(1).randbytes(200000)  # does not compress
whole = zip_bytes([("kept.txt", b"kept@trunc.org"), ("lost.bin", filler), ("last.txt", b"last@trunc.org")])
write("truncated.zip", whole[: len(whole) // 2])
write("truncated.gz", gzip.compress(b"start@trunc.org\n" + filler + b"\nend@trunc.org\n")[:100000])
crc = bytearray(zip_bytes([("bad.txt", b"crc@bad.org and more text"), ("good.txt", b"good@crc.org")],
                          zipfile.ZIP_STORED))
crc[crc.index(b"more")] = ord("M")
write("badcrc.zip", bytes(crc))
if wanted("encrypted.zip"):
    with open("secret.txt", "wb") as out:
        out.write(b"secret@locked.org\n")
    subprocess.run(["bsdtar", "--format", "zip", "--options", "zip:encryption=zipcrypt",
                    "--passphrase", "pw", "-cf", "encrypted.zip", "secret.txt"], check=True)
    os.remove("secret.txt")
write("garbage.zip", b"PK\x03\x04" + bytes(range(256)) * 4)
