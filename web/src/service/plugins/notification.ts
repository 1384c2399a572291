// Page side of desktop notifications, loaded the first time one might be shown.
import type { Invoke } from '../shell';

export type Permission = 'granted' | 'denied' | 'default';

export async function isPermissionGranted(invoke: Invoke): Promise<boolean> {
  return (await invoke('plugin:notification|is_permission_granted')) === true;
}

export async function requestPermission(invoke: Invoke): Promise<Permission> {
  return (await invoke('plugin:notification|request_permission')) as Permission;
}

export async function notify(invoke: Invoke, options: { title: string; body: string }): Promise<void> {
  await invoke('plugin:notification|notify', { options: { title: options.title, body: options.body } });
}
