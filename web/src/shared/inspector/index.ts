export {
  Inspector,
  InspectorPanel,
  inspectorRow,
  type InspectorField,
  type InspectorPanelProps,
  type InspectorProps,
  type InspectorSection,
} from './Inspector';
