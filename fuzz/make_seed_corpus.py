#!/usr/bin/env python3
"""Writes the small committed seed corpus of every fuzz program: fuzz/corpus/<name>/seed-N.

The seeds are texts from the test tables of each area (a date format, a matcher pattern, an XML
table, a matrix file, ...). The programs draw their numbers (widths, modes, flags) from the end
of the input and the texts from its front, so a seed is the text followed by a few bytes that
pick a branch. Run it again after changing the seeds: python3 fuzz/make_seed_corpus.py
"""
import glob
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Programs whose first byte selects a mode get it in front of the text.
SEEDS = {
    "containers": [
        # The last byte picks the FIFO (odd) or the bit field (even); the bytes before it are the
        # operations and their arguments, read from the end.
        bytes(range(0, 64)) + b"\x01",
        b"\x05\x00\x10\x02\x07\x03\xff\x04\x01\x06\x00\x02\x05\x03" * 4 + b"\x01",
        b"\x10\x20\x30\x00\x01\x02\x03\x04\x05\x06\x2c\x01\x00\x00" * 4 + b"\x00",
        bytes(range(255, 191, -1)) + b"\x00",
    ],
    "html": [
        # Text, then from the end: the check (0 producer, 1 URL, 2 words, 3 entities), flag A, flag B.
        b"<html><head><title><#title></title></head><body>\r\n<#body a=1 b=\"x y\" c>"
        b"<#a><#><# ><p>&amp; &lt;text&gt; <#end\r\n</body></html>\x00\x01\x00",
        b"http://example.org/a b/c?d=%41%zz&e=\xe9+f#\x00\x00\x01",
        b"<p>The  quick <b>brown</b> fox &nbsp;jumps &#233; over\r\nthe lazy dog</p>\x01\x00\x02",
        b"&auml;&Ouml;&szlig;&amp;&#x41;&#65;&#;&unknown;&eacute\xe9<>\"\x00\x00\x03",
    ],
    "registry_file": [
        b"\xff\xfe" + ("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Vyr]\r\n"
        "@=\"default\"\r\n\"Name\"=\"a \\\"quoted\\\" \\\\ value\"\r\n\"Count\"=dword:0000002a\r\n"
        "\"Data\"=hex:01,02,03,\\\r\n  04,05\r\n\"Path\"=hex(2):25,00,54,00,4d,00,50,00,25,00,00,00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Vyr\\Sub]\r\n\"x\"=\"\"\r\n\r\n"
        "[-HKEY_CURRENT_USER\\Software\\Gone]\r\n").encode("utf-16-le"),
        b"REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Old]\r\n\"a\"=\"\xe9\"\r\n\"b\"=-\r\n"
        b"\"c\"=hex(7):61,00,00,00,00,00\r\n",
        b"Windows Registry Editor Version 5.00\n\n[hkey_current_user\\A\\B]\n\"v\"=dword:ffffffff\n",
    ],
    "run_length": [
        # Text, then from the end: round trip (odd) or decode only, encode and decode lengths.
        b"aaaaaaaaaaaabcdefffffffffffffffffffff\x00\x00\x00\x01\x00\x00\x00\x01" * 3 + b"\x20\x10\x01",
        bytes(range(256)) + b"\x00" * 300 + b"\x05\x03\x01",
        b"\x00\x05a\x00\x00\x00b\x00\x03cde\x00\x00\x00\x07\x09\x00",
    ],
    "text_files": [
        b"Test data\r\n10\r\n3\r\ntrue false TRUE\r\n1 2 3\r\n",
        b"Test data\n10 points\n3 rows\n  FALSE\tTRUE false true\n",
        b"\xff\xfeT\x00e\x00s\x00t\x00\r\x00\n\x00",
        b"\xef\xbb\xbfTitle \xc3\xa9\r\n99999999999999999999\r\n-2\r\n",
    ],
    "datetime": [
        b"yyyy-mm-dd hh:nn:ss.zzz\x40\x1f\x00\x07\x00\x0c\x00\x01",
        b"dddd, mmmm d, yyyy \"at\" h:nn am/pm\x00\x00\x00\x00\x00\x00\x00\x00\x00",
        b"c ddddd tt 'quoted' mmm yy\x01\x02\x03\x04\x05\x06\x07\x08\x09",
    ],
    "system_text": [
        b"caf\xc3\xa9.txt",
        b"lat\xe9 \xe6\x97\xa5 \xc2\x81 \xed\xa0\x80 \xc0\xaf \x81\xe9",
    ],
    "decoders": [
        b"\x00SGVsbG8gV29ybGQ=",
        b"\x01TWFu\r\nTWE=\r\nTQ==",
        b"\x02<~9jqo^BlbD-BleB1DJ+*+F(f,q/0JDI+D>J1+ED%%F)PqI+C]U=FD,B0+EM77~>",
        b"\x06z5sdq,s8W-!!!!!",
    ],
    # A first byte (bit 0: OnError steps over bad properties) and a binary form.
    "forms_binary": [
        b"\x00TPF0\x09TFuzzForm\x04Form\x00"
        b"\x0bTFuzzWidget\x01W\x05Count\x03\x2c\x01\x07Enabled\x08\x09Separator\x06\x01;"
        b"\x05Style\x07\x06psDash\x06Styles\x0b\x06fsBold\x08fsItalic\x00"
        b"\x05Scale\x05\x00\x00\x00\x00\x00\x00\x00\xc0\xff\x3f\x05Small\x0f\x00\x00\x80\x3e"
        b"\x07Caption\x06\x03a'b\x03Big\x13\x00\x00\x00\x00\x05\x00\x00\x00\x05Level\x03\xc8\x00"
        b"\x05Color\x07\x05clRed\x09Font.Name\x06\x05Arial\x0aFont.Style\x0b\x00"
        b"\x08OnChange\x07\x07Changed\x00\x00\x00\x00",
        b"\x01TPF0\x0bTFuzzWidget\x01W\x07Caption\x0c\x03\x00\x00\x00abc\x04Wide\x12\x01\x00\x00\x00\xac\x20"
        b"\x04List\x01\x02\x01\x01\x0e\x01\x01X\x02\x01\x00\x00\x00\x04Data\x0a\x02\x00\x00\x00\xff\x00"
        b"\x04Cur\x10\x98\x3a\x00\x00\x00\x00\x00\x00\x04Date\x11\x00\x00\x00\x00\x00\x00\x04\x40"
        b"\x03Utf\x14\x02\x00\x00\x00\xc3\xa9\x03Dbl\x15\x00\x00\x00\x00\x00\x00\xf8\x3f\x00"
        b"\xf2\x02\x05\x0bTFuzzWidget\x01V\x00\x00\x00",
        b"\x01TPF0\x0bTFuzzWidget\x01W\x05Count\x07\x01x\x07Nothing\x09\x05Count\x02\x07\x00"
        b"\x0bTNoSuchClass\x01U\x01P\x08\x00\x00\x00",
    ],
    "forms_text": [
        b"object Form: TFuzzForm\r\n  object W: TFuzzWidget\r\n    Count = 300\r\n    Enabled = False\r\n"
        b"    Separator = ';'\r\n    Style = psDash\r\n    Styles = [fsBold, fsItalic]\r\n    Scale = 1.5\r\n"
        b"    Small = 0.25s\r\n    Caption = 'a'#39'b' +\r\n      'c'\r\n    Big = 21474836480\r\n"
        b"    Level = 200\r\n    Color = clRed\r\n    Font.Name = 'Arial'\r\n    Font.Style = []\r\n"
        b"    OnChange = Changed\r\n  end\r\nend\r\n",
        b"inherited W: TFuzzWidget [2]\n  Wide = #8364'x'#233\n  Cur = 15000c\n  Date = 2.5d\n  Hex = $FF\n"
        b"  List = (1 'a' (nil True) [])\n  Data = {00FF 10}\n  Items = <\n    item [3]\n      X = 1\n    end>\n"
        b"  Ref = Form1.Button1\nend\n",
        b"object W: TFuzzWidget\n  Count = 'x'\n  Nothing = 1\n  object U: TNoSuchClass\n    P = 1\n  end\nend\n",
    ],
    "grep": [
        b"^a.[cb]x*.+[ed]?(fg)*\\#01$abcxxxeffgg\x01\x00\x05",
        b"[A-Z][a-z]+ [0-9]*Hello 123\x00\x01\x00",
        b"a*a*a*a*bxaaaaaaaab\x01\x01\x03",
        b"A[]ab^[]\x00\x00\x00",
        # A pattern that stays within a line, over lines that hold some of its literals.
        b"x[^\\\\#0a]*y[^\\\\#0a]*w\\!x y z\nxy\nw x y w\n\x01\x00\x01\x00\x00",
    ],
    "number_format": [
        b"\x00\x00\x00\x00\x00\x00\xf0\x3f\x0a\x00\x00\x00\x02\x00\x00\x00\x06\x00",
        b"\x9a\x99\x99\x99\x99\x99\xb9\xbf\xfb\xff\xff\xff\x03\x00\x00\x00\x0f\x01",
        b"\xff\xff\xff\xff\xff\xff\xef\x7f\x28\x00\x00\x00\x14\x00\x00\x00\x01\x00",
    ],
    "number_text": [
        b"-2147483648\x00",
        b"$FFFFFFFF\x01",
        b"  1.7976931348623157E308\x03",
        b"4.9406564584124654e-324\x04",
        b"0x7FFFFFFFFFFFFFFF\x02",
        b"-123.456e-7\x07\x05\x00\x00\x00\x0a\x00\x00\x00\x08",
    ],
    "readers": [
        b"123abc456\x00\x00\x00\x00\xff\x00\x00\x00\x05\x00\x00\x00\x01",
        b"$FF00FF\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a",
        b"clRed #00FF00 0x1F 99999999999\x00\x00\x00\x00\x00\x00\x00\x00\x03\x00",
    ],
    "streams": [
        b"\x05<?xml version=\"1.0\"?>\r\n<row id=\"1\"><cell>1.5e3</cell><cell>-42</cell></row>\r\n",
        b"\x12line one\r\nline two\nline three\r   12,5  -7  0.25E-2\r\n",
        b"\x23<row id='x' a=\"&amp;\"><!-- c --><cell/></row><row>",
    ],
    "string_array": [
        b"\x00<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
        b"<stringarray id=\"T&amp;&quot;1&quot;\" columns=\"2\" rows=\"2\">\r\n"
        b"  <colattribs>0 5</colattribs>\r\n"
        b"  <row><c>k</c><c>a&lt;b</c><c/></row>\r\n"
        b"  <row attrib=\"7\"><c/><c>&quot;x&quot; &amp; 'y'</c><c>\xe9&#9;</c></row>\r\n"
        b"</stringarray>\r\n",
        b"\x02<StringArray Columns=\"2\" ROWS=\"2\" id=\"x\"><!-- note --><extra a=\"1\">ignored <c>no</c></extra>"
        b"<Row ATTRIB=\"3\">\n  <C>a&apos;&#x42;&#67;</C>\n  <c/>\n  <c>&amp</c>\n</Row><row><c/><c>\xe9</c><c>  "
        b"</c></row></STRINGARRAY>",
        b"\x01\x03\x02\x05\x01\x07\x04\x00\x09\x02\x03\x01\x08\x06\x05\x04\x03\x02\x01\x00abc",
    ],
    "string_functions": [
        b"\x00abcabcab\x00bc\x00\x02\x01\x03",
        b"\x01Hello World\x00o\x000\x01",
        b"\x02a\\x41\\t\\\\b:+-c\x00\x00",
        b"\x03 Mixed 123 \xe4\xf6\xfc\xdf text\x04",
        b"\x04  padded  \x10\x05\x02",
    ],
    "tables": [
        b"\x00#featdef 1 1\r\n1 fplFeatNum 7\r\n1 fplFeatName Weight\r\n1 fplFeatKind fkInteger\r\n"
        b"1 fplComment \r\n1 fplPresets \r\n1 fplSorted FALSE\r\n#featvals 1 2\r\n1 1 12\r\n#featend\r\n",
        b"\x01<assocarray id=\"\">\r\n<entry key=\"a\" type=\"integer\">1</entry>\r\n"
        b"<entry key=\"h\" type=\"currency\">1.23456</entry>\r\n"
        b"<entry key=\"f\" type=\"array\" elemtype=\"integer\" bounds=\"0 1\"><v1 type=\"integer\">1</v1></entry>\r\n"
        b"<note/><entry key=\"i\" type=\"string\">x&unknown;&#300;&#x41;</entry>\r\n</assocarray>\r\n",
        b"\x02  -12.5e3 kg",
        b"\x00#FEATDEF 0 1\n#FeatVals 0 4\n",
    ],
    "text_input": [
        b"\x00\x00RLRLrcRiEline one\r\nline two\n\r\nlast\x1a",
        b"\x01\x01WSwPsRTline\r\n  42 -7 $1F 0x10 x\r\n\x01\x00",
        b"\x03\x00SsTRw\xffseven\r\neight\n",
    ],
    "variant": [
        b"\x01123\x00",
        b"\x01-1.5E300\x01\x02",
        b"\x01true\x03",
        b"\x00\x02\x00\x00\x00\x05\x00\x00\x00\x0c\x00\x01\x00\x03",
    ],
}


def bmp(header, bits, compression, pixels, palette=b"", masks=b"", width=3, height=-2):
    """A small BMP: the header of the given size (12, 40, 108, 124), then masks, palette, pixels."""
    if header == 12:
        info = struct.pack("<IHHHH", 12, width, abs(height), 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header, width, height, 1, bits, compression, len(pixels), 2835, 2835,
                           len(palette) // 4, 0)
        info = (info + masks if header > 40 else info).ljust(header, b"\0") + (masks if header == 40 else b"")
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels


def png(width, height, colour_type, depth, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


GREY4 = b"".join(bytes([v, v, v, 0]) for v in (0, 85, 170, 255))
SEEDS["images"] = [
    bmp(40, 24, 0, b"\x00\x00\xff\x00\xff\x00\xff\x00\x00\x00\x00\x00" * 2),
    bmp(124, 32, 3, b"\x11\x22\x33\x00" * 6, masks=struct.pack("<III", 0xFF0000, 0xFF00, 0xFF)),
    bmp(40, 16, 3, b"\x1f\xf8\xe0\x07\x00\x00\x00\x00" * 2, masks=struct.pack("<III", 0xF800, 0x07E0, 0x1F)),
    bmp(40, 8, 1, b"\x02\x01\x00\x03\x02\x03\x00\x00\x00\x00\x00\x02\x01\x00\x00\x01", GREY4, height=2),
    bmp(40, 4, 2, b"\x03\x12\x00\x00\x00\x03\x30\x20\x00\x01", GREY4, height=2),
    bmp(12, 8, 0, b"\x00\x01\x02\x00\x03\x02\x01\x00", b"".join(bytes([v, v, v]) for v in range(256))),
    bmp(108, 1, 0, b"\xa0\x00\x00\x00\x40\x00\x00\x00", GREY4[:8]),
    png(3, 2, 2, 8, b"\x00" + b"\xff\x00\x00" * 3 + b"\x01" + b"\x00\x10\x20" * 3),
    png(4, 2, 0, 1, b"\x00\xa0\x00\x50"),
    png(2, 2, 6, 16, b"\x00" + b"\x12\x34" * 8 + b"\x00" + b"\xff\xff" * 8),
]


def main():
    corpus = os.path.join(HERE, "corpus")
    for name, seeds in SEEDS.items():
        folder = os.path.join(corpus, name)
        # Only the seeds written here are replaced: inputs kept from campaigns stay.
        os.makedirs(folder, exist_ok=True)
        for old in glob.glob(os.path.join(folder, "seed-*")):
            os.remove(old)
        for number, seed in enumerate(seeds, 1):
            with open(os.path.join(folder, f"seed-{number}"), "wb") as f:
                f.write(seed)


if __name__ == "__main__":
    main()
