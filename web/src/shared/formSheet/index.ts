export { FormSheet, type FormSheetProps } from './FormSheet';
export { Sheet, type SheetProps } from '../Sheet';
export { ConfirmSheet, type ConfirmSheetProps } from '../ConfirmSheet';
export { Checkbox, DateInput, Field, FieldGrid, Select, TextArea, TextInput, type SelectOption } from '../fields';
