// The Authority area: research, propositions, the citation map, research folders and the reader.
import { registerArea } from '../registry/views';
import { AuthorityView } from './views/AuthorityView';
import { FolderView } from './views/FolderView';
import { ReaderView } from './views/Reader';

registerArea({ id: 'authority', list: AuthorityView, items: { authority: ReaderView, folder: FolderView } });
