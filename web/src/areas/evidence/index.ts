// Evidence: the list of a case's documents and files, and the item view of each.
import { registerArea } from '../registry/views';
import { EvidenceItem } from './views/Item';
import { EvidenceList } from './views/List';

registerArea({
  id: 'evidence',
  list: EvidenceList,
  items: { evidence: EvidenceItem },
  aiFocus: (_kind, id, label) => ({ evidenceId: id, label }),
});
