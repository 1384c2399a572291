import { registerPanel } from '../registry';
import { EvidencePanel } from './EvidencePanel';

registerPanel({ key: 'evidence', label: 'Evidence', capability: 'composer.read', component: EvidencePanel });
