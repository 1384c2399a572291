export declare const CHROMIUM_PATH: string;
export declare const CHROMIUM_SANDBOX: boolean;
export declare const CHROMIUM_ARGS: readonly string[];
