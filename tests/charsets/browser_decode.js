// Decodes byte sequences with the TextDecoder of one encoding, as a browser reads them.
// usage: node browser_decode.js ENCODING FILE
// FILE holds one sequence a line, as hex bytes ("81 40"); the output has one line for each:
// the code points it decodes to, in hex, separated by spaces.
'use strict';
const fs = require('fs');

const [encoding, file] = process.argv.slice(2);
const decoder = new TextDecoder(encoding);  // errors decode as U+FFFD
const lines = fs.readFileSync(file, 'latin1').split('\n');
if (lines[lines.length - 1] === '') lines.pop();
const out = lines.map((line) => {
  const bytes = Uint8Array.from(line.split(' ').filter((h) => h).map((h) => parseInt(h, 16)));
  return Array.from(decoder.decode(bytes), (c) => c.codePointAt(0).toString(16)).join(' ');
});
process.stdout.write(out.join('\n') + '\n');
