// The case overview: the first tab of every case window.
import { registerArea } from '../registry/views';
import { OverviewView } from './OverviewView';

registerArea({ id: 'overview', list: OverviewView });
