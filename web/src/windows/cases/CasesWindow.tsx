import { useQueryClient } from '@tanstack/react-query';
import { useEffect, useState } from 'react';

import { handleThemeMenu } from '../../shared/theme';
import { signInAvailable, storeBackendChoice } from '../../service/auth';
import { useMenuCommand } from '../../service/menu';
import { queryKeys } from '../../service/queryKeys';
import { onPageEvent, openCaseWindow } from '../../service/windows';
import { StorageKey, onOtherWindowChange } from '../../service/localSettings';
import { NoticeList } from '../../shared/NoticeList';
import { MATTERS_CHANGED } from '../../shared/sample/matters';
import { builtInMatters } from '../../shared/sample/world';
import { useStore } from '../../shared/valueStore';
import { CaseList } from './CaseList';
import { DragStrip, LaunchLayout } from './LaunchLayout';
import { UpdateScreen, WaitingScreen } from './LaunchScreens';
import { createCasesScreen, type CasesScreen, type Screen } from './screen';
import { SignInForm } from './SignInForm';
import { checkForUpdatesAtLaunch } from './updates';
import './cases.css';

// The launch check runs once per page, however often the view mounts.
let launchCheckStarted = false;

function startLaunchUpdateCheck(): void {
  if (launchCheckStarted) return;
  launchCheckStarted = true;
  void checkForUpdatesAtLaunch();
}

/** Reloads the list when a case was made elsewhere, and follows sign-in changes of other windows. */
function useOtherWindows(controller: CasesScreen): void {
  const queryClient = useQueryClient();
  useEffect(() => {
    const reload = () => void queryClient.invalidateQueries({ queryKey: queryKeys.matters() });
    const stops = [
      onPageEvent(MATTERS_CHANGED, reload),
      onOtherWindowChange(StorageKey.sampleOpened, reload),
      onOtherWindowChange(StorageKey.backend, () => {
        queryClient.clear();
        void controller.launch();
      }),
    ];
    return () => stops.forEach((stop) => stop());
  }, [controller, queryClient]);
}

function ScreenView({ screen, controller }: { screen: Screen; controller: CasesScreen }) {
  const queryClient = useQueryClient();
  switch (screen.kind) {
    case 'checking':
      return <DragStrip />;
    case 'cases':
      return <CaseList onSignOut={controller.signOut} />;
    case 'update':
      return (
        <LaunchLayout>
          <UpdateScreen />
        </LaunchLayout>
      );
    case 'waiting':
      return (
        <LaunchLayout>
          <WaitingScreen onCancel={controller.cancelSignIn} />
        </LaunchLayout>
      );
    case 'signin':
      return (
        <LaunchLayout>
          <SignInForm
            error={screen.error}
            onSignIn={(server) => void controller.signInWithBrowser(server)}
            onOpenSample={() => {
              // The program lists the sample cases; a browser, which has no list to come back
              // to from the sign-in preview, opens the first of them.
              if (signInAvailable()) {
                controller.openSample();
                return;
              }
              storeBackendChoice('sample');
              queryClient.clear();
              void openCaseWindow(builtInMatters[0]!);
            }}
          />
        </LaunchLayout>
      );
  }
}

/** The front door: update, sign in, or the list of cases. */
export function CasesWindow() {
  const queryClient = useQueryClient();
  const [controller] = useState(() =>
    createCasesScreen({
      clearCache: () => queryClient.clear(),
      stage: new URLSearchParams(window.location.search).get('stage'),
    }),
  );
  const screen = useStore(controller.screen);

  useEffect(() => {
    void controller.launch();
    startLaunchUpdateCheck();
  }, [controller]);
  useOtherWindows(controller);
  useMenuCommand((id) => {
    if (id === 'file.sign_out') controller.signOut();
    else handleThemeMenu(id);
  });

  // The sign-in screens show no notices; the list and the update screen do.
  const notices = screen.kind === 'cases' || screen.kind === 'update';
  return (
    <div className="window" data-view="cases" data-screen={screen.kind}>
      <ScreenView screen={screen} controller={controller} />
      {notices && <NoticeList />}
    </div>
  );
}
