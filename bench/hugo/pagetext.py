#!/usr/bin/env python3
"""pagetext.py FOLDER [--list]: the compared text of every HTML page of a page set, by file name, and
prints "<pages> <md5>" of it (--list prints the text instead). Fails when a page links to a file that is
not in the folder. A page's compared text is its stripped text (a line per table row, break and
heading, cells ended by " |", entities decoded, blanks collapsed) down to the first blank row of its
description table, the rows after it that both sides write (a deposit's names, countries, clan and
geological province, a mine's name, the linked mines), its footer without the generation time, and
the sorted addresses it links to. The index page's table of selected records is compared whole, its
rows in sorted order, since both sides order equal countries each their own way."""
import hashlib
import html
import pathlib
import re
import sys

SPACER = '<tr><td class="righttop">&nbsp;</td>'
BREAKS = re.compile(r'</tr>|<br />|</h2>|</h4>|</div>')
CELLS = re.compile(r'</td>')
TAGS = re.compile(r'<[^>]*>')
BLANKS = re.compile(r'\s+')
HREFS = re.compile(r'href="([^"]*)"')
ROWS = ('Deposit name(s):', 'Deposit countries:', 'Deposit clan:', 'Geological province:', 'Mine name:',
        'Associated mine(s):')
GENERATED = re.compile(r'^Generated .*? with ')


def stripped(markup):
    lines = (BLANKS.sub(' ', html.unescape(TAGS.sub('', CELLS.sub(' |', part)))).strip() for part in BREAKS.split(markup))
    return [GENERATED.sub('Generated with ', line) for line in lines if line]


def compared(name, markup):
    body = markup.split('<body>', 1)[-1]
    footer = body[body.rindex('<div class="centered"><h4>'):]
    head, spacer, rest = body.partition(SPACER)
    text = stripped(head)
    if spacer:
        rows = (stripped(row) for row in rest.split('</tr>'))
        text += [line for row in rows if row and row[0].startswith(ROWS) for line in row]
    if name == 'index.html':
        table = body.split('<h2>Selected', 1)[1]
        table = table[table.index('<table'):table.index('</table>')]
        text += sorted(stripped(table))
    text += stripped(footer)
    return text + sorted(HREFS.findall(markup))


def main():
    folder = pathlib.Path(sys.argv[1])
    files = {path.name for path in folder.iterdir()}
    out = []
    dangling = []
    for page in sorted(folder.glob('*.html')):
        markup = page.read_text(encoding='utf-8')
        dangling += [f'{page.name} -> {href}' for href in HREFS.findall(markup) if href.removeprefix('./') not in files]
        out.append('== ' + page.name)
        out += compared(page.name, markup)
    if dangling:
        sys.exit('pagetext.py: links to no file of the set: ' + '; '.join(dangling[:10]))
    text = '\n'.join(out) + '\n'
    if sys.argv[2:] == ['--list']:
        sys.stdout.write(text)
    else:
        print(sum(1 for line in out if line.startswith('== ')), hashlib.md5(text.encode()).hexdigest())


main()
