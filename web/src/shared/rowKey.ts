// The id the lists key their rows by, for the many rows that carry their record's id. One function
// for the page's life: the grid keys its rows and their order by it.

export const rowKey = (row: { id: string }): string => row.id;
