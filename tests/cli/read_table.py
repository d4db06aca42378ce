"""Reads what kowabi-decode --csv or --jsonl wrote with Python's own readers, and prints the
table it holds as JSON: a list of rows, the header first. From JSON Lines the table is made
here, by its rule: a column for each name in the order names first appear, repeats of a name
in one submission joined by LF, a first column "file" when asked."""
import csv
import json
import sys


def from_csv(path):
    with open(path, newline="", encoding="utf-8-sig") as f:
        return [row for row in csv.reader(f, strict=True)]


def from_jsonl(path, file_column):
    names, index, rows = [], {}, []
    with open(path, encoding="utf-8") as f:
        for line in f:
            record = json.loads(line)
            assert set(record) == {"file", "line", "charset", "fields"}, record
            cells = {}
            for name, value in record["fields"]:
                if name not in index:
                    index[name] = len(names)
                    names.append(name)
                column = index[name]
                cells[column] = cells[column] + "\n" + value if column in cells else value
            rows.append(([record["file"]] if file_column else [])
                        + [cells.get(i, "") for i in range(len(names))])
    header = (["file"] if file_column else []) + names
    width = len(header)
    return [header] + [row + [""] * (width - len(row)) for row in rows]


kind, path = sys.argv[1], sys.argv[2]
table = from_csv(path) if kind == "csv" else from_jsonl(path, kind == "jsonl-with-file")
json.dump(table, sys.stdout)
