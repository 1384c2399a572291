import { registerPanel } from '../registry';
import { AiPanel } from './AiPanel';

registerPanel({ key: 'ai', label: 'Ask AI', capability: 'assistant.panel', component: AiPanel });
