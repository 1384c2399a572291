// A list that fills a sub-tab of an item's view: the grid alone, laid out as a list beside an
// inspector is, so that it scrolls within the room the tab leaves it.
import { ListGrid, type ListGridProps } from '../grid';
import './listView.css';

export type SubTabGridProps<Row> = ListGridProps<Row> & {
  /** The least height the list keeps when the tab's other parts take the room. */
  minHeight?: number;
};

export function SubTabGrid<Row>({ minHeight, ...grid }: SubTabGridProps<Row>) {
  return (
    <div className="list-split" style={minHeight === undefined ? undefined : { minHeight }}>
      <div className="list-view">
        <ListGrid {...grid} />
      </div>
    </div>
  );
}
