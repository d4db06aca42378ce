<?php
// Decodes each line of standard input with urldecode, which also turns '+' into a space.
while (($line = fgets(STDIN)) !== false) {
    fwrite(STDOUT, urldecode($line));
}
