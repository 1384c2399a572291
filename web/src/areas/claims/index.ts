// The claims areas: counts and elements, facts, issues and contradictions, each an entry of its own.
import { registerArea } from '../registry/views';
import { countsRead } from './data';
import { ContradictionItem } from './views/ContradictionItem';
import { ContradictionsList } from './views/ContradictionsList';
import { CountItem } from './views/CountItem';
import { CountsList } from './views/CountsList';
import { FactItem } from './views/FactItem';
import { FactsList } from './views/FactsList';
import { IssueItem } from './views/IssueItem';
import { IssuesList } from './views/IssuesList';

registerArea({
  id: 'counts',
  list: CountsList,
  items: { count: CountItem },
  aiFocus: (_kind, id, label) => ({ countId: id, label }),
  navigatorRead: countsRead,
});
registerArea({
  id: 'facts',
  list: FactsList,
  items: { fact: FactItem },
  aiFocus: (_kind, id, label) => ({ factId: id, label }),
});
registerArea({ id: 'issues', list: IssuesList, items: { issue: IssueItem } });
registerArea({ id: 'contradictions', list: ContradictionsList, items: { contradiction: ContradictionItem } });
