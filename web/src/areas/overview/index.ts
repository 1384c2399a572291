// The case overview: the first tab of every case window.
import { registerArea } from '../registry/views';
import { OverviewView } from './views/OverviewView';

registerArea({ id: 'overview', list: OverviewView });
