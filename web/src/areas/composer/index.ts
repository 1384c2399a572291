// Composer: the case's documents, and the document window for the item kind "document".
import { registerArea } from '../registry/views';
import { DocumentItem } from './views/Item';
import { ComposerList } from './views/List';

registerArea({ id: 'composer', list: ComposerList, items: { document: DocumentItem } });
