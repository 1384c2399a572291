// A count's Overview sub-tab.
import { NONE } from '../../../shared/format/format';
import { ASSESSMENTS } from '../../../service/contract/labels';
import { elementName, type CountDetailView } from '../data';
import { LabelPill, Meter, Muted, Panel } from './parts';
import type { CountTab } from './countParts';

export function CountOverview({
  count,
  openGaps,
  onTab,
  onElement,
}: {
  count: CountDetailView;
  openGaps: number;
  onTab: (tab: CountTab) => void;
  onElement: (id: string) => void;
}) {
  const figures: Array<[string, string, CountTab]> = [
    ['Supported', `${count.elementsSupported} of ${count.elementCount}`, 'elements'],
    ['Allegations', String(count.allegations.length), 'allegations'],
    ['Evidence', String(count.evidence.length), 'evidence'],
    ['Witnesses', String(count.witnesses.length), 'witnesses'],
    ['Open gaps', String(openGaps), 'gaps'],
  ];
  return (
    <>
      <div className="cl-figures">
        {figures.map(([label, value, tab]) => (
          <button key={label} type="button" className="cl-figure" onClick={() => onTab(tab)}>
            <span className="label">{label}</span>
            <span className="value">{value}</span>
          </button>
        ))}
      </div>
      <div className="cl-panels">
        <Panel title="Claim">
          <p className="cl-statement">{count.claimText}</p>
          {count.theory && (
            <>
              <h4 className="cl-muted">Theory</h4>
              <p className="cl-statement">{count.theory}</p>
            </>
          )}
          <Muted>
            Asserted by {count.assertedBy.join('; ') || NONE} · Against {count.assertedAgainst.join('; ') || NONE}
          </Muted>
        </Panel>
        <Panel title="Elements" count={count.elements.length}>
          <ul className="cl-list">
            {count.elements.map((element) => (
              <li key={element.id}>
                <button type="button" className="cl-link" onClick={() => onElement(element.id)}>
                  {elementName(element.countNumber, element.ordinal)}
                </button>
                <span className="grow">{element.title}</span>
                <Meter level={element.supportLevel} tone={ASSESSMENTS[element.status].tone} />
                <LabelPill value={ASSESSMENTS[element.status]} />
              </li>
            ))}
          </ul>
        </Panel>
      </div>
    </>
  );
}
