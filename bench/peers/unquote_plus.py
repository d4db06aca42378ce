# Decodes each line of standard input with urllib.parse.unquote_plus, byte for byte: Latin-1
# maps every byte to one character and back.
import sys
from urllib.parse import unquote_plus

out = sys.stdout.buffer
for line in sys.stdin.buffer:
    out.write(unquote_plus(line.decode("latin-1"), encoding="latin-1").encode("latin-1"))
