import { registerPanel } from '../registry';
import { ReviewPanel } from './ReviewPanel';

registerPanel({ key: 'review', label: 'Review', capability: 'composer.read', component: ReviewPanel });
