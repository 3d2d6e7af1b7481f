"""Writes the seed inputs of the decoding fuzz target into the folder given as the argument."""
import bz2
import gzip
import io
import lzma
import os
import sys
import tarfile
import zipfile
import zlib

folder = sys.argv[1]


def seed(name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def zip_of(members):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in members:
            archive.writestr(name, data)
    return buffer.getvalue()


text = b"Ann <ann@example.com>\r\nbob@x.org, carl@z.net\n"
inner = zip_of([("a.txt", text), ("b.txt", b"dora@inner.org")])
seed("zip-of-zips.zip", zip_of([("inner.zip", inner), ("inner2.zip", zip_of([("deep.zip", inner)]))]))
seed("zeros.gz", gzip.compress(b"\0" * (8 << 20), 9))
seed("odd.utf16", "eve@wide.org x".encode("utf-16-le") + b"\x41")
seed("be.utf16", "\ufefffrank@big.org".encode("utf-16-be"))
seed("bom.utf8", "\ufeffg\u00e9rard@accent.fr".encode("utf-8"))
seed("text.bz2", bz2.compress(text))
seed("text.xz", lzma.compress(text))
tar = io.BytesIO()
with tarfile.open(fileobj=tar, mode="w:gz") as archive:
    info = tarfile.TarInfo("m.txt")
    info.size = len(text)
    archive.addfile(info, io.BytesIO(text))
seed("text.tgz", tar.getvalue())
seed(
    "mail.eml",
    b"From: a@b.org\r\nContent-Type: multipart/mixed; boundary=\"XX\"\r\n\r\n--XX\r\n"
    b"Content-Transfer-Encoding: quoted-printable\r\n\r\njohn.doe@exa=\r\nmple.com =41\r\n--XX\r\n"
    b"Content-Transfer-Encoding: base64\r\n\r\nPGI+aGlkZGVuQGJhc2U2NC5vcmc8L2I+\r\n--XX--\r\n",
)
stream = zlib.compress(b"(page@pdf.org) Tj")
seed("page.pdf", b"%%PDF-1.4\n1 0 obj<</Filter/FlateDecode/Length %d>>stream\n" % len(stream)
     + stream + b"\nendstream\nendobj\n")
