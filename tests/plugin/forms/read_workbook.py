# Reads a workbook with openpyxl (independent of the writer) and prints it as JSON:
# {"sheets": [...], "rows": [[[type, value], ...], ...], "widths": {"A": width}}
import json
import sys

import openpyxl

book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
rows = []
for row in sheet.iter_rows():
    cells = []
    for c in row:
        v = c.value
        kind = "none" if v is None else type(v).__name__
        cells.append([kind, v.isoformat() if hasattr(v, "isoformat") else v])
    rows.append(cells)
widths = {k: d.width for k, d in sheet.column_dimensions.items() if d.width}
print(json.dumps({"sheets": book.sheetnames, "rows": rows, "widths": widths}))
