// Every window loads this page. The order matters: the theme is on the root element before
// anything is drawn, and the view is fixed for the page's lifetime.
import { QueryClientProvider } from '@tanstack/react-query';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';

import { setSampleSource } from '../service/sampleSource';
import { queryClient } from '../service/queryClient';
import { sampleData } from '../shared/sample/sampleData';
import { installAutomationHooks } from './automationHooks';
import { installCloseGuard } from '../service/closeGuard';
import { installContextMenuRule } from './contextMenu';
import { noticeReloadedPage } from './reloadNotice';
import { initTheme } from '../shared/theme';
import { chooseView } from './views';
import { ViewSwitch } from './ViewSwitch';
import './app.css';

setSampleSource(sampleData);
initTheme();
installCloseGuard();
installAutomationHooks();
installContextMenuRule();
noticeReloadedPage();

const choice = chooseView(window.location.search);
const root = document.getElementById('root');
if (root) {
  createRoot(root).render(
    <StrictMode>
      <QueryClientProvider client={queryClient}>
        <ViewSwitch choice={choice} />
      </QueryClientProvider>
    </StrictMode>,
  );
}
