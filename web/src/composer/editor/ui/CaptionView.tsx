// The caption on the paper, stacked or boxed as the court format sets it, and its dialog.
import { NodeViewWrapper, type NodeViewProps } from '@tiptap/react';
import { useState } from 'react';
import { splitLines, type FieldValue } from '../../rules/caseData';
import { captionFields, caseNumberLine, courtHeadingLines, partyLines, type CaptionFields } from '../../rules/caption';
import { CaptionDialog } from './CaptionDialog';
import { useComposer } from './context';
import './views.css';

const BOX_ROWS = 9;
const FILER_PLACEHOLDER = '[Attorney name, bar number, address, telephone, email, and party]';

function Line({ text, missing = false }: { text: string; missing?: boolean }) {
  return <div className={missing ? 'composer-line composer-missing' : 'composer-line'}>{text || '\u00a0'}</div>;
}

function optionalLine(prefix: string, field: FieldValue) {
  return field.missing ? null : <Line text={`${prefix}${field.value.trim()}`} />;
}

function CaseLines({ fields, label }: { fields: CaptionFields; label: string }) {
  return (
    <>
      <Line text={caseNumberLine({ caseNumberLabel: label }, fields.caseNumber)} missing={fields.caseNumber.missing} />
      <Line text={`Judge ${fields.judge.missing ? '[judge]' : fields.judge.value.trim()}`} missing={fields.judge.missing} />
      {optionalLine('Magistrate Judge ', fields.magistrate)}
    </>
  );
}

function Parties({ fields }: { fields: CaptionFields }) {
  const missing = (line: string) => line === '[PLAINTIFF],' || line === '[DEFENDANT],';
  return <>{partyLines(fields).map((line, index) => <Line key={index} text={line} missing={missing(line)} />)}</>;
}

export function CaptionView(props: NodeViewProps) {
  const context = useComposer();
  const [open, setOpen] = useState(false);
  const overrides = (props.node.attrs.overrides as Record<string, unknown> | null) ?? {};
  const fields = captionFields(context.caseData, overrides, context.title);
  const { format } = context;
  const filer = splitLines(fields.filer.value);
  const title = fields.title.value.trim().toUpperCase();
  const jury = fields.juryDemand.value === 'yes';
  return (
    <NodeViewWrapper className={props.selected ? 'composer-caption is-selected' : 'composer-caption'} data-caption-style={format.caption} contentEditable={false}>
      {context.editable ? (
        <button type="button" className="btn composer-block-button" onClick={() => setOpen(true)}>Caption</button>
      ) : null}
      {format.filerBlock ? (
        <div className="composer-caption-filer">
          {filer.length > 0 ? filer.map((line, index) => <Line key={index} text={line} />) : <Line text={FILER_PLACEHOLDER} missing />}
        </div>
      ) : null}
      <div className="composer-caption-court">
        {courtHeadingLines(format, fields.court).map((line, index) => <Line key={index} text={line} missing={fields.court.missing} />)}
        {optionalLine('', { ...fields.division, value: fields.division.value.toUpperCase() })}
      </div>
      {format.caption === 'stacked' ? (
        <div className="composer-caption-stacked">
          <CaseLines fields={fields} label={format.caseNumberLabel} />
          <Line text="" />
          <Parties fields={fields} />
          <hr className="composer-caption-rule" />
        </div>
      ) : (
        <div className="composer-caption-boxed">
          <div className="composer-caption-parties"><Parties fields={fields} /></div>
          <div className="composer-caption-parens" aria-hidden>
            {Array.from({ length: BOX_ROWS }, (_, index) => <div key={index} className="composer-line">)</div>)}
          </div>
          <div className="composer-caption-case">
            <CaseLines fields={fields} label={format.caseNumberLabel} />
            {jury ? <Line text="JURY TRIAL DEMANDED" /> : null}
          </div>
        </div>
      )}
      <div className="composer-caption-title">
        <Line text={title || '[TITLE]'} missing={title === ''} />
      </div>
      {open ? (
        <CaptionDialog
          overrides={overrides}
          onClose={() => {
            setOpen(false);
            props.editor.commands.focus();
          }}
          onApply={(next) => {
            props.updateAttributes({ overrides: next });
            setOpen(false);
            props.editor.commands.focus();
          }}
        />
      ) : null}
    </NodeViewWrapper>
  );
}
