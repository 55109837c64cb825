#!/usr/bin/env python3
"""Makes the calculator's page from its template (gen_page.py) and the fee
module that the link made: the module's script, its wasm compressed with gzip
(the same bytes every time) in base64, and the script that starts it go into
the slot @MODULE@, and their hash into the content security policy's slot
@MODULE_HASH@.
usage: assemble_page.py PAGE.html.template FEE_MODULE.js MODULE.js MODULE.wasm OUTPUT.html"""
import base64
import gzip
import hashlib
import sys


def source_hash(text):
    """The content security policy's hash of a script or style that the page holds."""
    return "'sha256-%s'" % base64.b64encode(hashlib.sha256(text.encode()).digest()).decode()


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    template, fee_module_js, module_js, module_wasm, output = sys.argv[1:6]
    with open(module_wasm, "rb") as f:
        wasm = base64.b64encode(gzip.compress(f.read(), compresslevel=9, mtime=0)).decode()
    module = "%s\nconst feeWasmGzipBase64 = '%s';\n%s" % (read(module_js), wasm, read(fee_module_js))
    page = read(template)
    page = page.replace("@MODULE_HASH@", source_hash(module), 1)
    page = page.replace("@MODULE@", module, 1)
    with open(output, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
