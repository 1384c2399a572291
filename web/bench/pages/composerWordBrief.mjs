// A brief as Word puts it on the clipboard: the document's style sheet in the head, every run in
// its own span with its font and spacing inline, headings, paragraphs indented, justified and
// double-spaced, Word's list paragraphs (the bullet or number a text of their own, behind
// conditional comments) and real lists, block quotes, bold and italic runs, and footnotes (a
// reference in the text, their bodies at the end). Plain JavaScript with nothing imported, so
// that the program's benchmarks can run the same text in the program's page
// (desktop/bench/shell/bench_composer_typing.cc reads this file).

const RUN = 'font-size:12.0pt;line-height:200%;font-family:"Times New Roman",serif;mso-fareast-font-family:Calibri;mso-ansi-language:EN-US';
const SENTENCES = [
  'The carrier delivered the load four days after the agreed date, and the shipper recorded the delay in its dispatch log.',
  'Brightline never disputed the delay at the time; its operations manager wrote that the truck had been reassigned to another customer.',
  'Under the master services agreement, a late delivery without notice is a material breach, and the agreement sets no cap on the damages that follow from it.',
  'Harlow rebooked the freight at the spot rate, paid the difference, and lost the retailer’s seasonal order when the goods arrived after the floor set.',
  'Each of these facts appears in the documents Brightline itself produced, and none of them is contradicted by any witness.',
];

function escapeText(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

function run(text, style = RUN) {
  return `<span style='${style}'>${escapeText(text)}</span>`;
}

function footnoteReference(n) {
  return (
    `<a style='mso-footnote-id:ftn${n}' href="#_ftn${n}" name="_ftnref${n}" title=""><span class=MsoFootnoteReference>` +
    `<span style='mso-special-character:footnote'><![if !supportFootnotes]><span class=MsoFootnoteReference>` +
    `<span style='${RUN}'>[${n}]</span></span><![endif]></span></span></a>`
  );
}

/** One body paragraph: sentences in runs of their own, an italic case name, a bold phrase, maybe a footnote. */
function bodyParagraph(index, footnote) {
  const sentences = [];
  for (let i = 0; i < 6; i += 1) sentences.push(SENTENCES[(index + i) % SENTENCES.length]);
  const runs = sentences.map((sentence, i) => {
    if (i === 1) return `${run(sentence.slice(0, 40))}<i>${run(sentence.slice(40, 70))}</i>${run(sentence.slice(70) + ' ')}`;
    if (i === 3) return `<b><span style='${RUN};mso-bidi-font-weight:normal'>${escapeText(sentence.slice(0, 30))}</span></b>${run(sentence.slice(30) + ' ')}`;
    return run(sentence + ' ');
  });
  const note = footnote === null ? '' : footnoteReference(footnote);
  return (
    `<p class=MsoNormal style='text-align:justify;text-indent:.5in;line-height:200%'>` +
    `${runs.join('')}${note}<span style='${RUN}'><o:p></o:p></span></p>`
  );
}

function heading(text) {
  return (
    `<h2 style='margin:0in;text-align:center;line-height:200%;page-break-after:avoid'><a name="_Toc${text.length}"></a>` +
    `<b><span style='${RUN};text-transform:uppercase'>${escapeText(text)}<o:p></o:p></span></b></h2>`
  );
}

/** Word's own list: paragraphs whose bullet or number is text behind a conditional comment. */
function wordList(index) {
  const items = ['the delivery date the agreement set;', 'the date the load arrived;', 'the notice Brightline gave, which was none.'];
  return items
    .map((item, i) => {
      const where = i === 0 ? 'First' : i === items.length - 1 ? 'Last' : 'Middle';
      return (
        `<p class=MsoListParagraphCxSp${where} style='margin-left:1.0in;mso-add-space:auto;text-align:justify;text-indent:-.25in;` +
        `line-height:200%;mso-list:l${index % 3} level1 lfo${index % 3 + 1}'><![if !supportLists]><span style='${RUN}'>` +
        `<span style='mso-list:Ignore'>(${String.fromCharCode(97 + i)})<span style='font:7.0pt "Times New Roman"'>` +
        `&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp; </span></span></span><![endif]>${run(item)}<span style='${RUN}'><o:p></o:p></span></p>`
      );
    })
    .join('');
}

/** A list as Word writes one into HTML from a list style. */
function htmlList() {
  return (
    `<ol style='margin-top:0in' start=1 type=1>` +
    ['Harlow’s rebooking invoice;', 'the retailer’s cancellation letter;', 'the dispatch log’s entry for the day.']
      .map((item) => `<li class=MsoNormal style='text-align:justify;line-height:200%;mso-list:l3 level1 lfo4'>${run(item)}</li>`)
      .join('') +
    `</ol>`
  );
}

function blockQuote() {
  return (
    `<p class=MsoBlockText style='margin-top:0in;margin-right:1.0in;margin-bottom:12.0pt;margin-left:1.0in;text-align:justify'>` +
    `${run('A party that fails to deliver on the agreed date without notice shall be liable for all costs of substitute ' +
      'carriage and for the losses that follow from the delay.', 'font-size:12.0pt;font-family:"Times New Roman",serif')}` +
    `<span style='font-size:12.0pt;font-family:"Times New Roman",serif'><o:p></o:p></span></p>`
  );
}

function footnoteBody(n) {
  return (
    `<div style='mso-element:footnote' id=ftn${n}><p class=MsoFootnoteText><a style='mso-footnote-id:ftn${n}' href="#_ftnref${n}" ` +
    `name="_ftn${n}" title=""><span class=MsoFootnoteReference><span style='mso-special-character:footnote'>` +
    `<![if !supportFootnotes]><span class=MsoFootnoteReference><span style='font-size:10.0pt;font-family:"Times New Roman",serif'>` +
    `[${n}]</span></span><![endif]></span></span></a><span style='font-size:10.0pt;font-family:"Times New Roman",serif'> ` +
    `Dispatch log, BRT-${String(1000 + n)}, at ${n % 12 + 1}; see also Dep. of K. Okafor ${n + 10}:${n % 20 + 1}–${n % 20 + 9}.` +
    `<o:p></o:p></span></p></div>`
  );
}

const HEAD =
  `<html xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office" ` +
  `xmlns:w="urn:schemas-microsoft-com:office:word" xmlns:m="http://schemas.microsoft.com/office/2004/12/omml" ` +
  `xmlns="http://www.w3.org/TR/REC-html40"><head><meta http-equiv=Content-Type content="text/html; charset=utf-8">` +
  `<meta name=ProgId content=Word.Document><meta name=Generator content="Microsoft Word 15">` +
  `<style><!-- @font-face {font-family:"Cambria Math"; panose-1:2 4 5 3 5 4 6 3 2 4;} ` +
  `p.MsoNormal, li.MsoNormal, div.MsoNormal {mso-style-unhide:no; margin:0in; font-size:12.0pt; font-family:"Times New Roman",serif;} ` +
  `h2 {mso-style-link:"Heading 2 Char"; margin:0in; text-align:center; font-size:12.0pt; font-family:"Times New Roman",serif; font-weight:bold;} ` +
  `p.MsoFootnoteText {margin:0in; font-size:10.0pt; font-family:"Times New Roman",serif;} ` +
  `span.MsoFootnoteReference {vertical-align:super;} ` +
  `@page WordSection1 {size:8.5in 11.0in; margin:1.0in 1.0in 1.0in 1.0in;} div.WordSection1 {page:WordSection1;} ` +
  `@list l0 {mso-list-id:1; mso-list-type:hybrid;} @list l0:level1 {mso-level-text:"\\(%1\\)"; mso-level-tab-stop:none;} --></style></head>` +
  `<body lang=EN-US style='tab-interval:.5in;word-wrap:break-word'><!--StartFragment-->`;

/**
 * The brief's clipboard HTML: `sections` parts of twelve paragraphs each (about 4.75 pages a part
 * in the composer's federal format), a footnote on every other paragraph.
 */
export function wordBrief(sections) {
  const parts = [HEAD];
  const notes = [];
  let footnote = 0;
  for (let s = 0; s < sections; s += 1) {
    parts.push(heading(`${['Statement of facts', 'Argument', 'The breach', 'Damages'][s % 4]} ${s + 1}`));
    for (let p = 0; p < 12; p += 1) {
      const index = s * 12 + p;
      const note = index % 2 === 0 ? (footnote += 1) : null;
      if (note !== null) notes.push(footnoteBody(note));
      parts.push(bodyParagraph(index, note));
      if (p === 4) parts.push(wordList(s));
      if (p === 7 && s % 2 === 0) parts.push(htmlList());
      if (p === 9) parts.push(blockQuote());
    }
  }
  parts.push(`<div style='mso-element:footnote-list'><![if !supportFootnotes]><br clear=all><hr align=left size=1 width="33%"><![endif]>`);
  parts.push(...notes, `</div><!--EndFragment--></body></html>`);
  return parts.join('');
}

/** The same brief as the clipboard's plain text. */
export function wordBriefText(html) {
  return html.replace(/<[^>]*>/g, ' ').replace(/&nbsp;/g, ' ').replace(/\s+/g, ' ');
}
