export { SettingsWindow, type SettingsWindowProps } from './settings/SettingsWindow';
