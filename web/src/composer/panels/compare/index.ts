import { registerPanel } from '../registry';
import { ComparePanel } from './ComparePanel';

registerPanel({ key: 'compare', label: 'Compare', capability: 'composer.read', component: ComparePanel });
