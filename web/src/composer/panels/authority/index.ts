import { registerPanel } from '../registry';
import { AuthorityPanel } from './AuthorityPanel';

registerPanel({ key: 'authority', label: 'Authority', capability: 'authority.read', component: AuthorityPanel });
