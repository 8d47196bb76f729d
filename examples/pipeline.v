// Two stages of an asynchronous pipeline. Every change of a level is a signal. A stage fires when it has a
// new request and the next stage has acknowledged the last one. It then acknowledges the request and passes
// it on.
module Pipeline (reqIn, ackIn, reqOut, ackOut);
  input reqIn, ackOut;
  output ackIn, reqOut;
  wire fired1, fired2, reqMid, ackMid;

  cinv stage1 (fired1, ackMid, reqIn);
  fork fan1 (ackIn, reqMid, fired1);
  cinv stage2 (fired2, ackOut, reqMid);
  fork fan2 (ackMid, reqOut, fired2);
endmodule
