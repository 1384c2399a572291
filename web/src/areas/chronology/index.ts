// The chronology areas: the timeline, the case graph, transactions and damages, each an entry of its own.
import { registerArea } from '../registry/views';
import { DamageItem } from './views/DamageItem';
import { DamagesList } from './views/DamagesList';
import { GraphList } from './views/GraphList';
import { TimelineList } from './views/TimelineList';
import { TransactionItem } from './views/TransactionItem';
import { TransactionsList } from './views/TransactionsList';

registerArea({ id: 'timeline', list: TimelineList });
registerArea({ id: 'graph', list: GraphList });
registerArea({ id: 'transactions', list: TransactionsList, items: { transaction: TransactionItem } });
registerArea({ id: 'damages', list: DamagesList, items: { damage: DamageItem } });
