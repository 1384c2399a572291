export { Inspector, inspectorRow, type InspectorField, type InspectorProps, type InspectorSection } from './Inspector';
