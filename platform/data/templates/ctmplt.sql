-- The empty calendar file: one record per day with notes; days are looked up by date.
CREATE TABLE "CalInfo" (
  "Date" DATE,
  "Details" TEXT
);
CREATE INDEX "Date" ON "CalInfo" ("Date");
