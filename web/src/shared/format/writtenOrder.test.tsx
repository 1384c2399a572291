// @vitest-environment jsdom
import { act, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import { describe, expect, it } from 'vitest';

import { useWrittenOrder } from './writtenOrder';

const RLO = '\u202E';
// A first drawing can take seconds on a loaded machine.
const AT_MOST_MS = 30_000;

function Panel({ first }: { first: string }) {
  const panel = useRef<HTMLDivElement>(null);
  useWrittenOrder(panel);
  const [later, setLater] = useState<string | null>(null);
  return (
    <div ref={panel}>
      <h3 title={first}>{first}</h3>
      <Chip name={`Custodian ${RLO}fdp.exe`} />
      <textarea aria-label="Note" defaultValue={`typed ${RLO}as is`} />
      {later !== null && <p>{later}</p>}
      <button type="button" onClick={() => setLater(`Later ${RLO}cod.exe`)}>
        More
      </button>
    </div>
  );
}

// A component of an area's own, which draws a name it was handed.
function Chip({ name }: { name: string }) {
  return <span className="chip">{name}</span>;
}

describe('a panel of the service’s texts', () => {
  it('shows each text in its written order, as drawn and as it changes', async () => {
    const { rerender } = render(<Panel first={`Invoice ${RLO}txt.exe`} />);
    const heading = screen.getByRole('heading');
    expect(heading.textContent).toBe('Invoice txt.exe');
    expect(heading.getAttribute('title')).toBe('Invoice txt.exe');
    expect(screen.getByText('Custodian fdp.exe')).toBeTruthy();

    rerender(<Panel first={`Memo ${RLO}gpj.scr`} />);
    await act(async () => {});
    expect(heading.textContent).toBe('Memo gpj.scr');
    expect(heading.getAttribute('title')).toBe('Memo gpj.scr');

    act(() => screen.getByRole('button', { name: 'More' }).click());
    await act(async () => {});
    expect(screen.getByText('Later cod.exe')).toBeTruthy();
  }, AT_MOST_MS);

  it('leaves what the user types as typed', () => {
    render(<Panel first="Invoice" />);
    expect((screen.getByLabelText('Note') as HTMLTextAreaElement).value).toBe(`typed ${RLO}as is`);
  }, AT_MOST_MS);
});
