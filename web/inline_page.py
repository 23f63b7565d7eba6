"""Writes the single-file page: index.html with its style sheet and scripts inlined, and the
workers' scripts (the WebAssembly module among them) as texts the page starts its workers from.

Usage: inline_page.py PAGE_FOLDER OUTPUT_HTML
"""
import re
import sys
from pathlib import Path


def script(text: str) -> str:
    # A script element ends at the first "</script", wherever it stands.
    return text.replace('</script', '<\\/script')


def main() -> None:
    folder, output = Path(sys.argv[1]), Path(sys.argv[2])
    html = (folder / 'index.html').read_text(encoding='utf-8')
    css = (folder / 'tomoveil.css').read_text(encoding='utf-8')
    html = html.replace('<link rel="stylesheet" href="tomoveil.css">', '<style>\n' + css + '</style>')
    worker = (folder / 'core.js').read_text(encoding='utf-8') + '\n' + (folder / 'worker.js').read_text(encoding='utf-8')
    painter = (folder / 'painter.js').read_text(encoding='utf-8') + '\n' + (folder / 'paint_worker.js').read_text(encoding='utf-8')
    inlined = ('<script type="text/plain" id="worker-source">' + script(worker) + '</script>\n' +
               '<script type="text/plain" id="paint-worker-source">' + script(painter) + '</script>\n')

    def inline(match: re.Match) -> str:
        return '<script>\n' + script((folder / match.group(1)).read_text(encoding='utf-8')) + '</script>'

    html = re.sub(r'<script src="([^"]+)"></script>', inline, html)
    html = html.replace('</body>', inlined + '</body>')
    output.write_text(html, encoding='utf-8')


main()
