-- The empty contacts file: one record per contact, twelve text fields in the order the program's
-- grid and boxes use.
CREATE TABLE "Addresses" (
  "Name" TEXT,
  "Street Address" TEXT,
  "City" TEXT,
  "Province" TEXT,
  "Country" TEXT,
  "Postal Code" TEXT,
  "Phone" TEXT,
  "Fax" TEXT,
  "Cel" TEXT,
  "Email" TEXT,
  "Webpage" TEXT,
  "Other" TEXT
);
