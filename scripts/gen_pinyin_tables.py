#!/usr/bin/env python3
"""Generates records/names/PinyinTables.cpp: the pinyin syllable table and the
syllable index of every double-byte GBK character.

Source: the Unihan database (Unihan_Readings, field kMandarin) as Debian's
unicode-data package installs it (/usr/share/unicode*/Unihan_Readings.txt,
.txt.bz2 or inside Unihan.zip). Only this script needs it, not the build:

    apt-get install -y unicode-data
    python3 scripts/gen_pinyin_tables.py [--unihan PATH] [--out records/names/PinyinTables.cpp]

Rules:
- A character with several readings takes its first one; tone marks are
  removed and u with diaeresis is written v ("lv", "nv").
- Each cell (lead 0x81-0xFE, trail 0x40-0xFE except 0x7F) is decoded as GBK
  with Python's codec; where the C library's iconv is reachable, every cell
  is checked to decode the same through iconv's "GBK".
- A reading that is no syllable of the table takes an alias (ALIASES) or
  else the nearest preceding syllable with the same first letter, so that
  the initial letter is always right.
"""

import argparse
import bz2
import ctypes
import ctypes.util
import glob
import io
import os
import sys
import unicodedata
import zipfile

# Standard Mandarin syllables in alphabetical order, indexes 1 to 393. The
# syllables with u with diaeresis after l and n stand at the end ("lv", "nv");
# "lue" and "nue" are written with plain u. Beside the classic syllable list
# this table leaves out "fo", "sen" and "yo" and takes in "lo" and "pou", which
# puts "guo", "qian", "zhao" and "zhong" at 104, 243, 371 and 376.
MAIN_SYLLABLES = """
a ai an ang ao ba bai ban bang bao bei ben beng bi bian biao bie bin bing bo bu
ca cai can cang cao ce ceng cha chai chan chang chao che chen cheng chi chong
chou chu chuai chuan chuang chui chun chuo ci cong cou cu cuan cui cun cuo da
dai dan dang dao de deng di dian diao die ding diu dong dou du duan dui dun duo
e en er fa fan fang fei fen feng fou fu ga gai gan gang gao ge gei gen geng
gong gou gu gua guai guan guang gui gun guo ha hai han hang hao he hei hen heng
hong hou hu hua huai huan huang hui hun huo ji jia jian jiang jiao jie jin jing
jiong jiu ju juan jue jun ka kai kan kang kao ke ken keng kong kou ku kua kuai
kuan kuang kui kun kuo la lai lan lang lao le lei leng li lia lian liang liao
lie lin ling liu lo long lou lu luan lue lun luo ma mai man mang mao me mei men
meng mi mian miao mie min ming miu mo mou mu na nai nan nang nao ne nei nen
neng ni nian niang niao nie nin ning niu nong nu nuan nue nuo o ou pa pai pan
pang pao pei pen peng pi pian piao pie pin ping po pou pu qi qia qian qiang
qiao qie qin qing qiong qiu qu quan que qun ran rang rao re ren reng ri rong
rou ru ruan rui run ruo sa sai san sang sao se seng sha shai shan shang shao
she shen sheng shi shou shu shua shuai shuan shuang shui shun shuo si song sou
su suan sui sun suo ta tai tan tang tao te teng ti tian tiao tie ting tong tou
tu tuan tui tun tuo wa wai wan wang wei wen weng wo wu xi xia xian xiang xiao
xie xin xing xiong xiu xu xuan xue xun ya yan yang yao ye yi yin ying yong you
yu yuan yue yun za zai zan zang zao ze zei zen zeng zha zhai zhan zhang zhao zhe
zhen zheng zhi zhong zhou zhu zhua zhuai zhuan zhuang zhui zhun zhuo zi zong
zou zu zuan zui zun zuo
""".split()

# Index 394 is the empty text; 395 to 405 follow.
EXTRA_SYLLABLES = ["", "ei", "m", "n", "dia", "cen", "nou", "jv", "qv", "xv", "lv", "nv"]

# Readings that are no syllable of the table.
ALIASES = {
    "lve": "lue",
    "nve": "nue",
    "fo": "fu",
    "sen": "shen",
    "yo": "you",
    "shei": "shui",
    "kei": "ke",
    "den": "deng",
    "eng": "en",
    "nun": "nu",
    "rua": "ruan",
    "chua": "chuai",
    "fiao": "fu",
    "hm": "hen",
}

TELLING_CELLS = [  # (lead, trail, character, index, syllable)
    (0xD5, 0xD4, "\u8d75", 371, "zhao"),   # zhao
    (0xC7, 0xAE, "\u94b1", 243, "qian"),   # qian
    (0xD6, 0xD0, "\u4e2d", 376, "zhong"),  # zhong
    (0xB9, 0xFA, "\u56fd", 104, "guo"),    # guo
]
# The count of non-zero cells the table is meant to have. The Unihan data
# gives a reading to more GBK characters than the mapping the count was taken
# from; the difference is reported, not fatal (see EXPECTED_EXTRA).
EXPECTED_NONZERO = 20745
# Unihan 15.0 gives 148 more characters a reading than that count.
EXPECTED_EXTRA = 148

ROWS = 126
COLUMNS = 191


def find_unihan(explicit):
    if explicit:
        return explicit
    for pattern in ("/usr/share/unicode*/Unihan_Readings.txt",
                    "/usr/share/unicode*/Unihan_Readings.txt.bz2",
                    "/usr/share/unicode*/Unihan.zip",
                    "/usr/share/unicode*/*/Unihan_Readings.txt",
                    "/usr/share/unicode*/*/Unihan.zip"):
        found = sorted(glob.glob(pattern))
        if found:
            return found[0]
    sys.exit("Unihan_Readings not found: apt-get install -y unicode-data, or pass --unihan")


def read_lines(path):
    if path.endswith(".zip"):
        with zipfile.ZipFile(path) as archive:
            with archive.open("Unihan_Readings.txt") as f:
                yield from io.TextIOWrapper(f, encoding="utf-8")
    elif path.endswith(".bz2"):
        with bz2.open(path, "rt", encoding="utf-8") as f:
            yield from f
    else:
        with open(path, encoding="utf-8") as f:
            yield from f


def plain_syllable(reading):
    """The reading without tone marks, u with diaeresis written v."""
    decomposed = unicodedata.normalize("NFD", reading.lower())
    kept = "".join(c if c != "\u0308" else "\x00" for c in decomposed
                   if unicodedata.category(c) != "Mn" or c == "\u0308")
    return kept.replace("u\x00", "v").replace("\x00", "")


def read_mandarin(path):
    readings = {}
    for line in read_lines(path):
        if line.startswith("#") or not line.strip():
            continue
        code, field, value = line.rstrip("\n").split("\t", 2)
        if field == "kMandarin":
            readings[int(code[2:], 16)] = value.split()[0]
    return readings


class IconvGBK:
    """The C library's iconv, GBK to UTF-32LE, one cell at a time."""

    def __init__(self):
        libc = ctypes.CDLL(ctypes.util.find_library("c") or None)
        self._open = libc.iconv_open
        self._open.restype = ctypes.c_void_p
        self._open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self._iconv = libc.iconv
        self._iconv.restype = ctypes.c_size_t
        self._iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p),
                                ctypes.POINTER(ctypes.c_size_t), ctypes.POINTER(ctypes.c_char_p),
                                ctypes.POINTER(ctypes.c_size_t)]
        self._handle = self._open(b"UTF-32LE", b"GBK")
        if self._handle in (None, ctypes.c_void_p(-1).value):
            raise OSError("iconv does not know GBK")

    def decode(self, data):
        self._iconv(self._handle, None, None, None, None)  # initial state
        inbuf = ctypes.create_string_buffer(data, len(data))
        inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        outbuf = ctypes.create_string_buffer(16)
        outptr = ctypes.c_char_p(ctypes.addressof(outbuf))
        outleft = ctypes.c_size_t(16)
        if self._iconv(self._handle, ctypes.byref(inptr), ctypes.byref(inleft),
                       ctypes.byref(outptr), ctypes.byref(outleft)) == ctypes.c_size_t(-1).value:
            return None
        if inleft.value:
            return None
        return outbuf.raw[:16 - outleft.value].decode("utf-32-le")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan", help="Unihan_Readings.txt[.bz2] or Unihan.zip")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "records", "names", "PinyinTables.cpp"))
    args = parser.parse_args()

    syllables = [""] + MAIN_SYLLABLES + EXTRA_SYLLABLES
    assert len(MAIN_SYLLABLES) == 393, len(MAIN_SYLLABLES)
    assert len(syllables) == 406
    assert MAIN_SYLLABLES == sorted(MAIN_SYLLABLES), "main syllables out of alphabetical order"
    assert syllables[1:7] == ["a", "ai", "an", "ang", "ao", "ba"]
    assert syllables[371] == "zhao" and syllables[393] == "zuo" and syllables[394] == ""
    index_of = {s: i for i, s in enumerate(syllables) if s}
    for alias, target in ALIASES.items():
        assert alias not in index_of and target in index_of and alias[0] == target[0], alias

    def syllable_index(syllable):
        if syllable in index_of:
            return index_of[syllable]
        if syllable in ALIASES:
            return index_of[ALIASES[syllable]]
        before = [s for s in MAIN_SYLLABLES if s[0] == syllable[0] and s < syllable]
        assert before, "no syllable for reading " + syllable
        print("note: reading %r taken as %r" % (syllable, before[-1]), file=sys.stderr)
        return index_of[before[-1]]

    unihan = find_unihan(args.unihan)
    readings = read_mandarin(unihan)

    try:
        iconv = IconvGBK()
    except OSError as error:
        print("note: iconv not checked (%s)" % error, file=sys.stderr)
        iconv = None

    table = [[0] * COLUMNS for _ in range(ROWS)]
    nonzero = 0
    differences = 0
    for row in range(ROWS):
        for column in range(COLUMNS):
            lead, trail = 0x81 + row, 0x40 + column
            if trail == 0x7F:
                continue
            cell = bytes([lead, trail])
            try:
                char = cell.decode("gbk")
            except UnicodeDecodeError:
                char = None
            if iconv is not None and iconv.decode(cell) != char:
                differences += 1
                print("GBK cell %02X%02X: Python %r, iconv %r" % (lead, trail, char, iconv.decode(cell)),
                      file=sys.stderr)
            if char is None or len(char) != 1 or ord(char) not in readings:
                continue
            table[row][column] = syllable_index(plain_syllable(readings[ord(char)]))
            nonzero += 1
    assert differences == 0, "Python's GBK differs from iconv's in %d cells" % differences

    for lead, trail, char, index, syllable in TELLING_CELLS:
        assert bytes([lead, trail]).decode("gbk") == char
        got = table[lead - 0x81][trail - 0x40]
        assert got == index and syllables[got] == syllable, (hex(lead), hex(trail), got, syllables[got])
    if nonzero != EXPECTED_NONZERO:
        print("note: %d non-zero cells, %d more than the expected %d"
              % (nonzero, nonzero - EXPECTED_NONZERO, EXPECTED_NONZERO), file=sys.stderr)
    assert nonzero - EXPECTED_NONZERO == EXPECTED_EXTRA, nonzero

    out = []
    out.append("// Generated by scripts/gen_pinyin_tables.py from the Unihan database")
    out.append("// (%s, field kMandarin, first reading, tone marks removed). Do not edit:"
               % os.path.basename(unihan))
    out.append("// regenerate with  apt-get install -y unicode-data && python3 scripts/gen_pinyin_tables.py")
    out.append("// %d of the %d cells hold a syllable." % (nonzero, ROWS * COLUMNS))
    out.append("")
    out.append('#include "records/names/PinyinTables.h"')
    out.append("")
    out.append("// clang-format off")
    out.append("const char *const PinyinSyllableTable[PinyinSyllableCount + 1] = {")
    for start in range(0, len(syllables), 10):
        out.append("    " + " ".join('"%s",' % s for s in syllables[start:start + 10]))
    out.append("};")
    out.append("")
    out.append("const std::uint16_t GBKPinyinIndexTable[GBKPinyinRowCount][GBKPinyinColumnCount] = {")
    for row in range(ROWS):
        out.append("    // lead byte 0x%02X" % (0x81 + row))
        out.append("    {")
        for start in range(0, COLUMNS, 16):
            out.append("        " + " ".join("%d," % v for v in table[row][start:start + 16]))
        out.append("    },")
    out.append("};")
    out.append("// clang-format on")
    out.append("")
    out.append("int GBKPinyinIndex(unsigned char ALead, unsigned char ATrail)")
    out.append("{")
    out.append("    if (ALead < 0x81 || ALead > 0xFE || ATrail < 0x40 || ATrail > 0xFE)")
    out.append("        return 0;")
    out.append("    return GBKPinyinIndexTable[ALead - 0x81][ATrail - 0x40];")
    out.append("}")
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    print("%s: %d non-zero cells" % (os.path.normpath(args.out), nonzero))


if __name__ == "__main__":
    main()
