import { WindowFrame } from './WindowFrame';

export interface ItemWindowProps {
  matterId: string;
  kind: string;
  id: string;
}

/** One item of a case in a window of its own; its views arrive with their issue. */
export function ItemWindow({ matterId, kind, id }: ItemWindowProps) {
  return (
    <WindowFrame view="item">
      <main className="placeholder">
        <h1>Item</h1>
        <p className="selectable">
          {matterId} · {kind} · {id}
        </p>
      </main>
    </WindowFrame>
  );
}
