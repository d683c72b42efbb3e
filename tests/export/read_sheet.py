#!/usr/bin/python3
"""Reads a spreadsheet file back with independent readers and prints its cells as JSON.

.xls through xlrd, .xlsx through openpyxl, .csv through the csv module. For .xls the record
structure of the Workbook stream is checked too (record sizes, CONTINUE rules of the shared
strings, EXTSST, INDEX and DBCELL positions); what breaks a rule is listed under "problems".
"""
import csv
import json
import math
import re
import struct
import sys

MAX_RECORD_DATA = 8224


def cell(kind, value="", fmt=""):
    return {"kind": kind, "value": value, "format": fmt}


def read_xls(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)
    sheets = []
    for sheet in book.sheets():
        rows = []
        for r in range(sheet.nrows):
            row = []
            for c in range(sheet.ncols):
                x = sheet.cell(r, c)
                fmt = book.format_map[book.xf_list[x.xf_index].format_key].format_str
                if x.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    row.append(cell("empty", "", fmt))
                elif x.ctype == xlrd.XL_CELL_TEXT:
                    row.append(cell("text", x.value, fmt))
                elif x.ctype == xlrd.XL_CELL_NUMBER:
                    row.append(cell("number", repr(x.value), fmt))
                elif x.ctype == xlrd.XL_CELL_DATE:
                    y, m, d = xlrd.xldate_as_tuple(x.value, book.datemode)[:3]
                    row.append(cell("date", "%04d-%02d-%02d" % (y, m, d), fmt))
                else:
                    row.append(cell("other", repr(x.value), fmt))
            rows.append(row)
        widths = []
        for c in range(sheet.ncols):
            info = sheet.colinfo_map.get(c)
            widths.append(round(info.width * 7 / 256) if info else None)
        sheets.append({"name": sheet.name, "rows": rows, "widths": widths})
    stream = xlrd.compdoc.CompDoc(open(path, "rb").read()).get_named_stream("Workbook")
    return {"sheets": sheets, "problems": check_biff(stream)}


def records(stream):
    pos = 0
    while pos + 4 <= len(stream):
        rid, size = struct.unpack_from("<HH", stream, pos)
        yield pos, rid, stream[pos + 4:pos + 4 + size]
        pos += 4 + size


def check_biff(stream):
    problems = []
    recs = list(records(stream))
    at = {pos: (rid, data) for pos, rid, data in recs}
    for pos, rid, data in recs:
        if len(data) > MAX_RECORD_DATA:
            problems.append("record 0x%04X at %d holds %d bytes" % (rid, pos, len(data)))
    problems += check_sst(recs)
    for pos, rid, data in recs:
        if rid == 0x0085:
            bof = struct.unpack_from("<I", data)[0]
            if at.get(bof, (None,))[0] != 0x0809:
                problems.append("BOUNDSHEET points at %d, which is no BOF" % bof)
            else:
                problems += check_sheet(recs, at, bof)
    return problems


def check_sst(recs):
    """Decodes the SST by the splitting rules and checks EXTSST against where strings begin."""
    problems = []
    index = [i for i, (_, rid, _) in enumerate(recs) if rid == 0x00FC]
    if len(index) != 1:
        return ["%d SST records" % len(index)]
    i = index[0]
    parts = [recs[i]]
    while recs[i + len(parts)][1] == 0x003C:
        parts.append(recs[i + len(parts)])
    total, unique = struct.unpack_from("<II", parts[0][2])
    starts = []
    part, off = 0, 8
    for n in range(unique):
        if off == len(parts[part][2]):
            part, off = part + 1, 0
        data = parts[part][2]
        if off + 3 > len(data):
            problems.append("string %d header split across records" % n)
            return problems
        cch, flags = struct.unpack_from("<HB", data, off)
        starts.append((parts[part][0] + 4 + off, 4 + off))
        off += 3
        width = 2 if flags & 1 else 1
        left = cch
        while left:
            if off == len(data):
                part, off = part + 1, 0
                data = parts[part][2]
                width = 2 if data[0] & 1 else 1
                off = 1
            take = min(left, (len(data) - off) // width)
            if take == 0:
                problems.append("string %d: a character split across records" % n)
                return problems
            off += take * width
            left -= take
    if part != len(parts) - 1 or off != len(parts[part][2]):
        problems.append("SST has bytes after its last string")
    ext = recs[i + len(parts)]
    if ext[1] != 0x00FF:
        return problems + ["no EXTSST after the SST"]
    dsst = struct.unpack_from("<H", ext[2])[0]
    if dsst != max(unique // 128 + 1, 8):
        problems.append("EXTSST bucket size %d" % dsst)
    buckets = [struct.unpack_from("<IH", ext[2], 2 + 8 * b) for b in range((len(ext[2]) - 2) // 8)]
    if len(buckets) != math.ceil(unique / dsst):
        problems.append("EXTSST has %d buckets for %d strings" % (len(buckets), unique))
    for b, bucket in enumerate(buckets):
        if b * dsst < len(starts) and bucket != starts[b * dsst]:
            problems.append("EXTSST bucket %d is %r, string starts at %r" % (b, bucket, starts[b * dsst]))
    return problems


def check_sheet(recs, at, bof):
    problems = []
    first = [i for i, r in enumerate(recs) if r[0] == bof][0]
    sheet = []
    for r in recs[first:]:
        sheet.append(r)
        if r[1] == 0x000A:
            break
    index = [r for r in sheet if r[1] == 0x020B]
    dims = [r for r in sheet if r[1] == 0x0200]
    if len(index) != 1 or len(dims) != 1:
        return ["sheet at %d has %d INDEX and %d DIMENSIONS" % (bof, len(index), len(dims))]
    data = index[0][2]
    rw_mic, rw_mac, def_col = struct.unpack_from("<III", data, 4)
    d_mic, d_mac = struct.unpack_from("<II", dims[0][2])
    if (rw_mic, rw_mac) != (d_mic, d_mac):
        problems.append("INDEX rows %d..%d, DIMENSIONS %d..%d" % (rw_mic, rw_mac, d_mic, d_mac))
    if at.get(def_col, (None,))[0] != 0x0055:
        problems.append("INDEX points at %d, which is no DEFCOLWIDTH" % def_col)
    cells = {0x0201, 0x00FD, 0x0203}
    rows_in_blocks = 0
    for k in range((len(data) - 16) // 4):
        pos = struct.unpack_from("<I", data, 16 + 4 * k)[0]
        rid, db = at.get(pos, (None, b""))
        if rid != 0x00D7:
            problems.append("INDEX entry %d points at %d, which is no DBCELL" % (k, pos))
            continue
        row_pos = pos - struct.unpack_from("<I", db)[0]
        if at.get(row_pos, (None,))[0] != 0x0208:
            problems.append("DBCELL at %d points back to %d, which is no ROW" % (pos, row_pos))
            continue
        row_numbers = []
        p = row_pos
        while at[p][0] == 0x0208:
            row_numbers.append(struct.unpack_from("<H", at[p][1])[0])
            p += 4 + len(at[p][1])
        offsets = struct.unpack_from("<%dH" % ((len(db) - 4) // 2), db, 4)
        if len(offsets) != len(row_numbers):
            problems.append("DBCELL at %d lists %d rows, the block has %d" % (pos, len(offsets), len(row_numbers)))
        cell_pos = row_pos + 4 + len(at[row_pos][1])
        for n, offset in enumerate(offsets):
            cell_pos += offset
            rid, cdata = at.get(cell_pos, (None, b""))
            if rid not in cells or n >= len(row_numbers) or struct.unpack_from("<H", cdata)[0] != row_numbers[n]:
                problems.append("DBCELL at %d: offset %d does not lead to the row's first cell" % (pos, n))
                break
        rows_in_blocks += len(row_numbers)
    row_records = sum(1 for r in sheet if r[1] == 0x0208)
    if rows_in_blocks != row_records:
        problems.append("DBCELLs cover %d of %d rows" % (rows_in_blocks, row_records))
    return problems


ESCAPE = re.compile("_x([0-9A-Fa-f]{4})_")


def unescape_ooxml(text):
    """Decodes "_xHHHH_" as Excel and LibreOffice do; openpyxl leaves cell text escaped."""
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), text)


def read_xlsx(path):
    import datetime
    import openpyxl
    from openpyxl.utils import get_column_letter
    book = openpyxl.load_workbook(path)
    sheets = []
    for ws in book.worksheets:
        rows = []
        for r in ws.iter_rows():
            row = []
            for x in r:
                v = x.value
                if v is None:
                    row.append(cell("empty", "", x.number_format))
                elif isinstance(v, bool):
                    row.append(cell("other", repr(v), x.number_format))
                elif isinstance(v, (int, float)):
                    row.append(cell("number", repr(float(v)), x.number_format))
                elif isinstance(v, (datetime.datetime, datetime.date)):
                    row.append(cell("date", v.strftime("%Y-%m-%d"), x.number_format))
                else:
                    row.append(cell("text", unescape_ooxml(str(v)), x.number_format))
            rows.append(row)
        widths = []
        for c in range(ws.max_column):
            dim = ws.column_dimensions.get(get_column_letter(c + 1))
            widths.append(round(dim.width * 7) if dim is not None and dim.customWidth else None)
        sheets.append({"name": ws.title, "rows": rows, "widths": widths})
    return {"sheets": sheets, "problems": []}


def read_csv(path):
    with open(path, encoding="utf-8-sig", newline="") as f:
        rows = [[cell("text" if v else "empty", v) for v in line] for line in csv.reader(f)]
    return {"sheets": [{"name": "", "rows": rows, "widths": []}], "problems": []}


def main():
    path = sys.argv[1]
    lower = path.lower()
    reader = read_xlsx if lower.endswith(".xlsx") else read_xls if lower.endswith(".xls") else read_csv
    json.dump(reader(path), sys.stdout, ensure_ascii=False)


main()
