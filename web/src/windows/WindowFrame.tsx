import { useQueryClient } from '@tanstack/react-query';
import type { ReactNode } from 'react';

import { handleThemeMenu } from '../shared/theme';
import { useMenuCommand } from '../service/menu';
import { NoticeList } from '../shared/NoticeList';

export interface WindowFrameProps {
  view: string;
  children: ReactNode;
}

/** The root of every view: the menu ids all windows answer, the content, then the notices. */
export function WindowFrame({ view, children }: WindowFrameProps) {
  const queryClient = useQueryClient();
  useMenuCommand((id) => {
    if (handleThemeMenu(id)) return;
    if (id === 'view.reload') void queryClient.refetchQueries();
  });
  return (
    <div className="window" data-view={view}>
      {children}
      <NoticeList />
    </div>
  );
}
